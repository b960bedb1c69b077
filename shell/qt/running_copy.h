#pragma once
// One reader per state file is enforced by the file's lock; this is how the second copy
// reaches the first. The copy that holds the state file listens on a local socket named
// after the window class, the user and the file's folder; a second copy connects, says
// "forward", and the first raises and activates its window, then answers "ok".
#include <sys/un.h>

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "platform/posix/local_socket.h"
#include "shell/ids.h"

namespace qf::shell::qt {

// "QFG1Glimmerdeep-1000-<16 hex digits>": the user and a digest of `stateFile` in its
// canonical folder, so readers of two users, of two folders or of two books in one folder
// never reach each other, and two ways of writing one folder name the same copy.
QString RunningCopyName(const QString& stateFile = QString::fromLatin1(kStateFileName));

// The socket file a name stands for: in the temporary folder, unless the name is a path.
QString RunningCopyPath(const QString& name);

class RunningCopyServer : public QObject {
public:
  // `bringForward` runs for every copy that asks.
  RunningCopyServer(QString name, std::function<void()> bringForward);
  ~RunningCopyServer() override;
  RunningCopyServer(const RunningCopyServer&) = delete;
  RunningCopyServer& operator=(const RunningCopyServer&) = delete;
  // Only the holder of the state file calls this. A socket left by a copy that was killed
  // is stale (nobody answers on it) and is replaced; a name somebody still answers on is
  // left to them. False when the name cannot be listened on.
  bool Listen();
  int answered() const { return answered_; }

private:
  // A copy that has connected, heard until it has said its request, for a while at most.
  struct Client {
    int fd = -1;
    uint64_t order = 0;  // which came first, for making room
    QSocketNotifier readable{QSocketNotifier::Read};
    QTimer patience;
    char said[16] = {};
    size_t size = 0;
  };
  static constexpr int kMostClients = 8;

  void Accept();
  void PauseAccepting();
  void Hear(Client& client);
  void Answer(Client& client);
  void Drop(Client& client);
  Client& Room();

  QString name_;
  std::function<void()> bringForward_;
  std::optional<sockaddr_un> address_;
  platform::LocalListener listener_;
  QSocketNotifier incoming_{QSocketNotifier::Read};
  QTimer retryAccept_;
  std::array<Client, kMostClients> clients_;
  uint64_t accepted_ = 0;
  int answered_ = 0;
};

// What a second copy uses: asks the running copy to come forward and waits for its
// answer, about a second at most.
class LocalRunningCopy : public platform::RunningCopy {
public:
  explicit LocalRunningCopy(QString name = RunningCopyName(), int waitMs = 1000)
      : name_(std::move(name)), waitMs_(waitMs) {}
  bool BringForward() override;

private:
  QString name_;
  int waitMs_;
};

}  // namespace qf::shell::qt
