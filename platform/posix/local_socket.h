#pragma once
// Unix-domain stream sockets between processes of one user on this machine. A path that
// does not fit an address is refused, never shortened (a shorter path names another
// file); every descriptor is close-on-exec; no write raises SIGPIPE; a peer of another
// user is never spoken to.
#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qf::platform {

// The address of the socket file `path`; none when the path does not fit or holds a NUL.
std::optional<sockaddr_un> LocalAddress(std::string_view path);

// True when a process listens at `address` (it accepts, or its backlog is full).
bool SomebodyListens(const sockaddr_un& address);

// Removes the socket file at `address` when it is this user's: one nobody listens on any
// more, left by a process that was killed. Any other file is left where it is.
void RemoveOwnSocketFile(const sockaddr_un& address);

// A non-blocking listening socket whose file only this user can connect to.
struct LocalListener {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

// Listens at `address`; none when a file is there already (it is never replaced, so a
// process listening there keeps its name) or the socket cannot be made.
std::optional<LocalListener> ListenAt(const sockaddr_un& address, int backlog);

// Closes the listener and removes its socket file, unless that file is another's by now.
void CloseListener(LocalListener& listener, const sockaddr_un& address);

// What AcceptFromThisUser gives instead of a connection.
constexpr int kNoneWaits = -1;
// One waits but cannot be taken now: the process is out of descriptors or memory. It
// stays waiting, so the listener stays readable; ask again later, not at once.
constexpr int kAcceptLater = -2;

// The next waiting connection, non-blocking, from a process of this user, or one of the
// two above. Connections of other users are closed unread.
int AcceptFromThisUser(int listener);

// True when the process at the other end of the connection `fd` runs as this user.
bool PeerIsThisUser(int fd);

// Connects to `address`, says `ask` and reads the answer up to its first newline, all
// within `waitMs`: the answer with its newline; none when nobody of this user answers in
// time, the answer has no newline within `most` bytes, or the connection ends first.
std::optional<std::string> AskLocal(const sockaddr_un& address, std::string_view ask, int waitMs, size_t most);

}  // namespace qf::platform
