#pragma once
// One reader per state file is enforced by the file's lock; this is how the second copy
// reaches the first. The copy that holds the state file listens on a local socket named
// after the window class, the user and the file's folder; a second copy connects, says
// "forward", and the first raises and activates its window, then answers "ok".
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "shell/ids.h"

namespace qf::shell::qt {

// "QFG1Glimmerdeep-1000-<16 hex digits>": the user and a digest of `stateFile` in its
// canonical folder, so readers of two users, of two folders or of two books in one folder
// never reach each other, and two ways of writing one folder name the same copy.
QString RunningCopyName(const QString& stateFile = QString::fromLatin1(kStateFileName));

class RunningCopyServer : public QObject {
  Q_OBJECT
public:
  // `bringForward` runs for every copy that asks.
  RunningCopyServer(QString name, std::function<void()> bringForward);
  // Only the holder of the state file calls this. A socket left by a copy that was killed
  // is stale (nobody answers on it) and is replaced; a name somebody still answers on is
  // left to them. False when the name cannot be listened on.
  bool Listen();
  int answered() const { return answered_; }

private:
  void Accept();

  QString name_;
  std::function<void()> bringForward_;
  QLocalServer server_;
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
