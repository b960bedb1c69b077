#include "shell/qt/running_copy.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace qf::shell::qt {
namespace {

const QByteArray kAsk = "forward\n";
const QByteArray kAnswer = "ok\n";
// A client that connects and then says nothing is dropped after this long.
constexpr int kClientPatienceMs = 2000;

}  // namespace

QString RunningCopyName(std::string_view stateFileName) {
  QString stem = QString::fromLocal8Bit(stateFileName.data(), qsizetype(stateFileName.size()));
  if (stem.endsWith(QStringLiteral(".dat"))) stem.chop(4);
  return QStringLiteral("%1-%2").arg(stem).arg(uint(getuid()));
}

RunningCopyServer::RunningCopyServer(QString name, std::function<void()> bringForward)
    : name_(std::move(name)), bringForward_(std::move(bringForward)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &RunningCopyServer::Accept);
}

bool RunningCopyServer::Listen() {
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
