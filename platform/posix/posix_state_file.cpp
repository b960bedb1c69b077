#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_state_file.h"

namespace qf::platform {

StateFile::OpenResult PosixStateFile::Open() {
  struct stat st;
  bool existed = ::stat(path_.c_str(), &st) == 0;
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return OpenResult::Refused;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return OpenResult::Refused;
  }
  fd_ = fd;
  return existed ? OpenResult::Opened : OpenResult::Created;
}

size_t PosixStateFile::Read(std::span<uint8_t> into) {
  size_t done = 0;
  while (fd_ >= 0 && done < into.size()) {
    ssize_t n = ::pread(fd_, into.data() + done, into.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

bool PosixStateFile::Write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return fd_ >= 0 && ::fsync(fd_) == 0;
}

void PosixStateFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace qf::platform
