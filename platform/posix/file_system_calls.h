#pragma once
// The system calls the state file makes, each as POSIX has it (-1 and errno on failure).
// The real ones by default; fault tests put in their own to fail any of them.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace qf::platform {

class FileSystemCalls {
public:
  virtual ~FileSystemCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual int Close(int fd);
  virtual int LockExclusive(int fd);  // without waiting
  virtual int Status(int fd, struct stat* into);
  virtual int PathStatus(const char* path, struct stat* into);
  virtual ssize_t ReadAt(int fd, void* into, size_t count, off_t at);
  virtual ssize_t WriteAt(int fd, const void* from, size_t count, off_t at);
  virtual int Truncate(int fd, off_t length);
  // Blocks for the first `length` bytes, allocated now without writing them (fallocate);
  // EOPNOTSUPP where the file system cannot.
  virtual int Allocate(int fd, off_t length);
  virtual int Sync(int fd);
  virtual int ChangeMode(int fd, mode_t mode);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// The real calls.
FileSystemCalls& SystemFileCalls();

}  // namespace qf::platform
