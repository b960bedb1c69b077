#pragma once
// File system calls that fail on demand, for the state file's fault tests.
#include <cerrno>
#include <cstddef>

#include "platform/posix/file_system_calls.h"

namespace qf::test {

enum class Fault {
  DiskFull,    // the call fails with ENOSPC
  IoError,     // the call fails with EIO
  ShortWrite,  // a write takes half its bytes, and every later write finds the disk full
  Death,       // the call and every later one do nothing: the process ended there
};

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::DiskFull: return "disk full";
    case Fault::IoError: return "I/O error";
    case Fault::ShortWrite: return "short write";
    case Fault::Death: return "death";
  }
  return "?";
}

class FaultyCalls : public platform::FileSystemCalls {
public:
  // Call number `at` from now on fails as `fault` says. Calls are counted from 0; a
  // short write counts only writes.
  void Arm(int at, Fault fault) {
    armed_ = true;
    at_ = at;
    fault_ = fault;
    counted = 0;
    dead_ = full_ = false;
  }
  void Disarm() { armed_ = false; }
  int counted = 0;  // calls (for a short write, writes) since armed

  int Open(const char* path, int flags, mode_t mode) override {
    return Fails() ? Failure() : FileSystemCalls::Open(path, flags, mode);
  }
  // A process that ends lets go of its files whatever else failed.
  int Close(int fd) override { return Fails() && !dead_ ? Failure() : FileSystemCalls::Close(fd); }
  int LockExclusive(int fd) override { return Fails() ? Failure() : FileSystemCalls::LockExclusive(fd); }
  int Status(int fd, struct stat* into) override { return Fails() ? Failure() : FileSystemCalls::Status(fd, into); }
  int PathStatus(const char* path, struct stat* into) override {
    return Fails() ? Failure() : FileSystemCalls::PathStatus(path, into);
  }
  ssize_t ReadAt(int fd, void* into, size_t count, off_t at) override {
    return Fails() ? Failure() : FileSystemCalls::ReadAt(fd, into, count, at);
  }
  ssize_t WriteAt(int fd, const void* from, size_t count, off_t at) override {
    if (armed_ && fault_ == Fault::ShortWrite) {
      if (full_) return Failure();
      if (counted++ != at_) return FileSystemCalls::WriteAt(fd, from, count, at);
      full_ = true;
      return count < 2 ? Failure() : FileSystemCalls::WriteAt(fd, from, count / 2, at);
    }
    return Fails() ? Failure() : FileSystemCalls::WriteAt(fd, from, count, at);
  }
  int Truncate(int fd, off_t length) override { return Fails() ? Failure() : FileSystemCalls::Truncate(fd, length); }
  // Taking room is writing, for a disk that has filled.
  int Allocate(int fd, off_t length) override {
    if (armed_ && fault_ == Fault::ShortWrite) return full_ ? Failure() : FileSystemCalls::Allocate(fd, length);
    return Fails() ? Failure() : FileSystemCalls::Allocate(fd, length);
  }
  int Sync(int fd) override { return Fails() ? Failure() : FileSystemCalls::Sync(fd); }
  int ChangeMode(int fd, mode_t mode) override { return Fails() ? Failure() : FileSystemCalls::ChangeMode(fd, mode); }
  int Rename(const char* from, const char* to) override {
    return Fails() ? Failure() : FileSystemCalls::Rename(from, to);
  }
  int Unlink(const char* path) override { return Fails() ? Failure() : FileSystemCalls::Unlink(path); }

private:
  // Counts the call and says whether it fails.
  bool Fails() {
    if (!armed_ || fault_ == Fault::ShortWrite) return false;
    if (dead_) return true;
    if (counted++ != at_) return false;
    dead_ = fault_ == Fault::Death;
    return true;
  }
  int Failure() const {
    errno = fault_ == Fault::DiskFull || fault_ == Fault::ShortWrite ? ENOSPC : EIO;
    return -1;
  }

  bool armed_ = false;
  int at_ = 0;
  Fault fault_ = Fault::DiskFull;
  bool dead_ = false;
  bool full_ = false;
};

}  // namespace qf::test
