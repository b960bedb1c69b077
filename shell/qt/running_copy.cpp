#include "shell/qt/running_copy.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace qf::shell::qt {
namespace {

const QByteArray kAsk = "forward\n";
const QByteArray kAnswer = "ok\n";
// A client that connects and then says nothing is dropped after this long.
constexpr int kClientPatienceMs = 2000;
// A local connect is answered by the kernel at once when anybody listens; this only
// bounds a listener whose backlog is full.
constexpr int kProbeMs = 1000;

}  // namespace

QString RunningCopyName(const QString& stateFile) {
  const QFileInfo file(stateFile);
  QString folder = QDir(file.absolutePath()).canonicalPath();
  if (folder.isEmpty()) folder = file.absolutePath();
  // The file's own name counts too: two books read in one folder keep two state files.
  const QString path = folder + QLatin1Char('/') + file.fileName();
  // A digest keeps the name short: a local socket's path has room for about 100 bytes.
  const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return QStringLiteral("QFG1Glimmerdeep-%1-%2").arg(uint(getuid())).arg(QString::fromLatin1(digest));
}

RunningCopyServer::RunningCopyServer(QString name, std::function<void()> bringForward)
    : name_(std::move(name)), bringForward_(std::move(bringForward)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &RunningCopyServer::Accept);
}

// Asked before listening: Qt makes a socket with restricted access under a temporary
// name and renames it into place, which would silently replace a live one.
bool RunningCopyServer::Listen() {
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(kProbeMs)) return false;  // alive: not ours to take
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

// Everything here waits on signals: a client that stalls, closes or dies costs nothing.
void RunningCopyServer::Accept() {
  while (QLocalSocket* client = server_.nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    QTimer::singleShot(kClientPatienceMs, client, [client] { client->abort(); client->deleteLater(); });
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
      if (!client->canReadLine()) {
        if (client->bytesAvailable() > kAsk.size()) client->abort();
        return;
      }
      if (client->readLine() != kAsk) {
        client->abort();
        return;
      }
      ++answered_;
      if (bringForward_) bringForward_();
      client->write(kAnswer);
      client->flush();
      client->disconnectFromServer();
    });
  }
}

bool LocalRunningCopy::BringForward() {
  QElapsedTimer clock;
  clock.start();
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(waitMs_)) return false;
  socket.write(kAsk);
  if (!socket.waitForBytesWritten(waitMs_)) return false;
  QByteArray answer;
  while (!answer.contains('\n')) {
    const int left = waitMs_ - int(clock.elapsed());
    if (left <= 0 || !socket.waitForReadyRead(left)) break;
    answer += socket.readAll();
  }
  return answer == kAnswer;
}

}  // namespace qf::shell::qt
