/*
 * Forwards each FileSystemCalls method to the matching POSIX call, passing its result and errno
 * through unchanged; SystemFileCalls hands out one shared instance of these real calls.
 */
#include "platform/posix/file_system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <cstdio>
#include <unistd.h>

namespace qf::platform {

int FileSystemCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int FileSystemCalls::Close(int fd) { return ::close(fd); }
// LOCK_NB makes flock fail at once with EWOULDBLOCK when another open file holds the lock, instead
// of waiting for it.
int FileSystemCalls::LockExclusive(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }
int FileSystemCalls::Status(int fd, struct stat* into) { return ::fstat(fd, into); }
int FileSystemCalls::PathStatus(const char* path, struct stat* into) { return ::stat(path, into); }
// pread and pwrite use the given offset and leave the descriptor's own file offset where it was.
ssize_t FileSystemCalls::ReadAt(int fd, void* into, size_t count, off_t at) { return ::pread(fd, into, count, at); }
ssize_t FileSystemCalls::WriteAt(int fd, const void* from, size_t count, off_t at) {
  return ::pwrite(fd, from, count, at);
}
int FileSystemCalls::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }
// Mode 0 from offset 0 also extends the file's size to `length` when it is shorter.
int FileSystemCalls::Allocate(int fd, off_t length) { return ::fallocate(fd, 0, 0, length); }
int FileSystemCalls::Sync(int fd) { return ::fsync(fd); }
int FileSystemCalls::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystemCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSystemCalls::Unlink(const char* path) { return ::unlink(path); }

FileSystemCalls& SystemFileCalls() {
  // Built on the first call and then shared by every caller.
  static FileSystemCalls calls;
  return calls;
}

}  // namespace qf::platform
