#include "shell/qt/running_copy.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string_view>

namespace qf::shell::qt {
namespace {

constexpr std::string_view kAsk = "forward\n";
constexpr std::string_view kAnswer = "ok\n";
// A client that connects and then says nothing is dropped after this long.
constexpr int kClientPatienceMs = 2000;
constexpr int kBacklog = 8;
// Between tries at a connection the process had no descriptor for.
constexpr int kAcceptPauseMs = 100;

std::optional<sockaddr_un> AddressOf(const QString& name) {
  const QByteArray path = QFile::encodeName(RunningCopyPath(name));
  return platform::LocalAddress(std::string_view(path.constData(), size_t(path.size())));
}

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

QString RunningCopyPath(const QString& name) {
  return name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

RunningCopyServer::RunningCopyServer(QString name, std::function<void()> bringForward)
    : name_(std::move(name)), bringForward_(std::move(bringForward)) {
  incoming_.setEnabled(false);
  connect(&incoming_, &QSocketNotifier::activated, this, &RunningCopyServer::Accept);
  retryAccept_.setSingleShot(true);
  connect(&retryAccept_, &QTimer::timeout, this, [this] {
    if (listener_.fd >= 0) incoming_.setEnabled(true);
  });
  for (Client& client : clients_) {
    client.readable.setEnabled(false);
    client.patience.setSingleShot(true);
    connect(&client.readable, &QSocketNotifier::activated, this, [this, &client] { Hear(client); });
    connect(&client.patience, &QTimer::timeout, this, [this, &client] { Drop(client); });
  }
}

RunningCopyServer::~RunningCopyServer() {
  for (Client& client : clients_) Drop(client);
  retryAccept_.stop();
  incoming_.setEnabled(false);
  if (address_) platform::CloseListener(listener_, *address_);
}

bool RunningCopyServer::Listen() {
  if (listener_.fd >= 0) return false;
  address_ = AddressOf(name_);
  if (!address_ || platform::SomebodyListens(*address_)) return false;  // alive: not ours to take
  platform::RemoveOwnSocketFile(*address_);
  const std::optional<platform::LocalListener> listener = platform::ListenAt(*address_, kBacklog);
  if (!listener) return false;
  listener_ = *listener;
  incoming_.setSocket(listener_.fd);
  incoming_.setEnabled(true);
  return true;
}

// Everything here waits on the event loop: a client that stalls, closes or dies costs
// nothing, and one that is never heard out is dropped when its patience runs out.
void RunningCopyServer::Accept() {
  for (;;) {
    const int fd = platform::AcceptFromThisUser(listener_.fd);
    if (fd == platform::kAcceptLater) return PauseAccepting();
    if (fd < 0) return;
    Client& client = Room();
    client.fd = fd;
    client.order = ++accepted_;
    client.readable.setSocket(fd);
    client.readable.setEnabled(true);
    client.patience.start(kClientPatienceMs);
  }
}

// A connection that cannot be taken yet keeps the listener readable: watched on, it would
// wake the event loop again at once, for as long as the process lacks descriptors. The
// copy that asks waits meanwhile, within its own patience.
void RunningCopyServer::PauseAccepting() {
  incoming_.setEnabled(false);
  retryAccept_.start(kAcceptPauseMs);
}

// The least recent client gives its place up when every place is taken, so that idle
// connections never keep a copy that asks from being heard.
RunningCopyServer::Client& RunningCopyServer::Room() {
  Client* room = &clients_[0];
  for (Client& client : clients_) {
    if (client.fd < 0) return client;
    if (client.order < room->order) room = &client;
  }
  Drop(*room);
  return *room;
}

void RunningCopyServer::Hear(Client& client) {
  for (;;) {
    const ssize_t got = read(client.fd, client.said + client.size, sizeof client.said - client.size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    if (got <= 0) return Drop(client);  // gone, or broken, before a whole request
    client.size += size_t(got);
    const std::string_view said(client.said, client.size);
    const size_t end = said.find('\n');
    if (end != std::string_view::npos) return said.substr(0, end + 1) == kAsk ? Answer(client) : Drop(client);
    if (said.size() > kAsk.size()) return Drop(client);
  }
}

void RunningCopyServer::Answer(Client& client) {
  client.readable.setEnabled(false);
  client.patience.stop();
  ++answered_;
  if (bringForward_) bringForward_();
  // A few bytes into an empty socket buffer: this never waits. A client gone by now is
  // no signal, only a failed send.
  if (client.fd >= 0) (void)send(client.fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  Drop(client);
}

void RunningCopyServer::Drop(Client& client) {
  client.readable.setEnabled(false);
  client.patience.stop();
  if (client.fd >= 0) close(client.fd);
  client.fd = -1;
  client.size = 0;
}

bool LocalRunningCopy::BringForward() {
  const std::optional<sockaddr_un> address = AddressOf(name_);
  if (!address) return false;
  const std::optional<std::string> answer = platform::AskLocal(*address, kAsk, waitMs_, 16);
  return answer && *answer == kAnswer;
}

}  // namespace qf::shell::qt
