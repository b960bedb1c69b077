/*
 * Implements the local-socket helpers over raw POSIX calls. ListenAt binds, narrows and listens;
 * AcceptFromThisUser takes connections; CloseListener removes the file only while its device and
 * inode still match. AskLocal connects with a blocking connect bounded by a send timeout, checks
 * the peer's user, then turns non-blocking and sends and reads against one monotonic deadline.
 * Descriptor closes each socket on every early return unless released.
 */
#include "platform/posix/local_socket.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qf::platform {
namespace {

// Closes what it holds when it goes.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over and leaves -1, so the destructor no longer closes it.
  int release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

const sockaddr* Raw(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Milliseconds left until `deadline`, at least 0.
int LeftMs(long long deadline) {
  const long long left = deadline - NowMs();
  return left > 0 ? int(left) : 0;
}

// A blocking connect that gives up after `waitMs`: a local connect only waits while the
// listener's backlog is full.
bool ConnectWithin(int fd, const sockaddr_un& address, int waitMs) {
  // For example, a waitMs of 2500 gives 2 s and 500000 µs.
  timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
  if (limit.tv_sec == 0 && limit.tv_usec == 0) limit.tv_usec = 1000;  // 0 would wait for ever
  if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0) return false;
  return connect(fd, Raw(address), sizeof address) == 0;
}

// Waits until `fd` is ready for `events`; false at the deadline or on an error.
bool WaitUntilReady(int fd, short events, long long deadline) {
  for (;;) {
    pollfd one{fd, events, 0};
    // LeftMs is recomputed on each turn, so a retry after EINTR waits only for what remains; at
    // the deadline poll gets 0 and returns at once.
    const int ready = poll(&one, 1, LeftMs(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool SendAll(int fd, std::string_view bytes, long long deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer give an error here rather than SIGPIPE.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(size_t(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && errno == EAGAIN) {
      if (!WaitUntilReady(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<std::string> ReadLine(int fd, size_t most, long long deadline) {
  std::string line;
  char chunk[64];
  for (;;) {
    // room never exceeds what `most` still allows; once the line reaches `most` with no newline,
    // room is 0 and the read gives up. Bytes after the newline in the last chunk are dropped.
    const size_t room = std::min(sizeof chunk, most - line.size());
    if (room == 0) return std::nullopt;
    const ssize_t got = read(fd, chunk, room);
    if (got > 0) {
      line.append(chunk, size_t(got));
      const size_t end = line.find('\n');
      if (end != std::string::npos) return line.substr(0, end + 1);
    } else if (got == 0) {
      return std::nullopt;
    } else if (errno == EAGAIN) {
      if (!WaitUntilReady(fd, POLLIN, deadline)) return std::nullopt;
    } else if (errno != EINTR) {
      return std::nullopt;
    }
  }
}

}  // namespace

std::optional<sockaddr_un> LocalAddress(std::string_view path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The length must leave room for the NUL that the zeroed address supplies; an embedded NUL would
  // name a shorter path.
  if (path.empty() || path.size() >= sizeof address.sun_path || path.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::memcpy(address.sun_path, path.data(), path.size());
  return address;
}

bool SomebodyListens(const sockaddr_un& address) {
  // Non-blocking, so a full backlog gives EAGAIN at once instead of waiting.
  const Descriptor probe(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (probe.get() < 0) return false;
  if (connect(probe.get(), Raw(address), sizeof address) == 0) return true;
  return errno == EAGAIN;  // listening, with its backlog full
}

void RemoveOwnSocketFile(const sockaddr_un& address) {
  struct stat file{};
  // lstat does not follow a link, so only a real socket file owned by this user is unlinked.
  if (lstat(address.sun_path, &file) == 0 && S_ISSOCK(file.st_mode) && file.st_uid == getuid())
    unlink(address.sun_path);
}

std::optional<LocalListener> ListenAt(const sockaddr_un& address, int backlog) {
  Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return std::nullopt;
  // bind makes the file, and fails when one is there: nobody's socket is replaced.
  if (bind(fd.get(), Raw(address), sizeof address) != 0) return std::nullopt;
  struct stat file{};
  // The file is made with the umask's mode; whoever connects before it is narrowed is
  // turned away when accepted (AcceptFromThisUser).
  if (chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || lstat(address.sun_path, &file) != 0 ||
      listen(fd.get(), backlog) != 0) {
    // bind made this file, so a failed step removes it.
    unlink(address.sun_path);
    return std::nullopt;
  }
  // Device and inode are kept so CloseListener can tell whether the file at the path is still this
  // one.
  return LocalListener{fd.release(), file.st_dev, file.st_ino};
}

void CloseListener(LocalListener& listener, const sockaddr_un& address) {
  if (listener.fd < 0) return;
  close(listener.fd);
  listener.fd = -1;
  struct stat file{};
  if (lstat(address.sun_path, &file) == 0 && file.st_dev == listener.device && file.st_ino == listener.inode)
    unlink(address.sun_path);
}

int AcceptFromThisUser(int listener) {
  for (;;) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? kNoneWaits : kAcceptLater;
    }
    if (PeerIsThisUser(fd)) return fd;
    close(fd);
  }
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The returned size is checked so that a short answer is not read as a uid.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == getuid();
}

std::optional<std::string> AskLocal(const sockaddr_un& address, std::string_view ask, int waitMs, size_t most) {
  // One deadline covers connect, send and read; a negative waitMs counts as 0.
  const long long deadline = NowMs() + (waitMs > 0 ? waitMs : 0);
  const Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The socket is blocking here, so only ConnectWithin's send timeout bounds the connect.
  if (fd.get() < 0 || !ConnectWithin(fd.get(), address, LeftMs(deadline)) || !PeerIsThisUser(fd.get()))
    return std::nullopt;
  const int flags = fcntl(fd.get(), F_GETFL);
  // From here send and read return EAGAIN and wait through poll, up to the deadline.
  if (flags < 0 || fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) return std::nullopt;
  if (!SendAll(fd.get(), ask, deadline)) return std::nullopt;
  return ReadLine(fd.get(), most, deadline);
}

}  // namespace qf::platform
