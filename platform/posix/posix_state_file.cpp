#include "platform/posix/posix_state_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qf::platform {
namespace {

// A copy that keeps losing the race to a saving copy's rename gives up as refused.
constexpr int kOpenAttempts = 3;
constexpr size_t kChunk = 4096;

}  // namespace

PosixStateFile::PosixStateFile(std::string path, FileSystemCalls& calls)
    : path_(std::move(path)), sibling_(path_ + ".new"), calls_(calls) {
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  folder_ = folder.empty() ? "." : folder.string();
}

StateFile::OpenResult PosixStateFile::Open() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = calls_.Open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return OpenResult::Refused;
    if (calls_.LockExclusive(fd) != 0) {
      calls_.Close(fd);
      return OpenResult::Refused;
    }
    if (!OpenedFileIsAtPath(fd)) {
      calls_.Close(fd);
      continue;
    }
    fd_ = fd;
    const off_t size = Size(fd_);
    Reserve(size);
    // A size that cannot be told is taken as a file with a reading to read.
    return size == 0 ? OpenResult::Created : OpenResult::Opened;
  }
  return OpenResult::Refused;
}

bool PosixStateFile::OpenedFileIsAtPath(int fd) {
  struct stat opened, atPath;
  return calls_.Status(fd, &opened) == 0 && calls_.PathStatus(path_.c_str(), &atPath) == 0 &&
         opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
}

off_t PosixStateFile::Size(int fd) {
  struct stat st;
  return calls_.Status(fd, &st) == 0 ? st.st_size : -1;
}

size_t PosixStateFile::Read(std::span<uint8_t> into) {
  size_t done = 0;
  while (fd_ >= 0 && done < into.size()) {
    const ssize_t n = calls_.ReadAt(fd_, into.data() + done, into.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

bool PosixStateFile::WriteAll(int fd, std::span<const uint8_t> bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls_.WriteAt(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Blocks for `size` bytes in the sibling, the file's own from now on. Allocated, they need
// no writing nor syncing (a sync here would wait on the disk before the first page); where
// the file system cannot allocate ahead, zeros are written and synced instead.
void PosixStateFile::Reserve(off_t size) {
  if (size <= reserved_) return;
  if (siblingFd_ < 0) siblingFd_ = calls_.Open(sibling_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (siblingFd_ < 0) return;
  if (calls_.Allocate(siblingFd_, size) == 0) {
    reserved_ = size;
    return;
  }
  if (errno != EOPNOTSUPP) return DropSibling();
  static constexpr std::array<uint8_t, kChunk> kZeros{};
  for (off_t at = reserved_; at < size; at += off_t(kChunk)) {
    const size_t n = size_t(std::min(size - at, off_t(kChunk)));
    if (!WriteAll(siblingFd_, std::span(kZeros).first(n), at)) return DropSibling();
  }
  if (calls_.Sync(siblingFd_) != 0) return DropSibling();
  reserved_ = size;
}

void PosixStateFile::DropSibling() {
  if (siblingFd_ >= 0) calls_.Close(siblingFd_);
  siblingFd_ = -1;
  reserved_ = 0;
  calls_.Unlink(sibling_.c_str());
}

bool PosixStateFile::MakeWhole(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return false;
  const off_t size = Size(fd_);
  if (size < 0) return false;
  if (size >= off_t(bytes.size())) return true;
  const bool whole = WriteAll(fd_, bytes, 0) && calls_.Sync(fd_) == 0;
  Reserve(off_t(bytes.size()));
  return whole;
}

bool PosixStateFile::CopyTail(int to, off_t from, off_t end) {
  std::array<uint8_t, kChunk> chunk;
  for (off_t at = from; at < end;) {
    const ssize_t n = calls_.ReadAt(fd_, chunk.data(), size_t(std::min(end - at, off_t(kChunk))), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !WriteAll(to, std::span(chunk).first(size_t(n)), at)) return false;
    at += n;
  }
  return true;
}

// The sibling with the new block, the old file's tail beyond it and the old file's
// permissions, synced.
bool PosixStateFile::PrepareSibling(int sibling, std::span<const uint8_t> bytes) {
  struct stat old;
  if (calls_.Status(fd_, &old) != 0) return Failed("reading " + path_);
  const off_t length = std::max(old.st_size, off_t(bytes.size()));
  if (calls_.ChangeMode(sibling, old.st_mode & 07777) != 0) return Failed("writing " + sibling_);
  errno = 0;  // a write that takes nothing sets none
  if (!WriteAll(sibling, bytes, 0) || !CopyTail(sibling, off_t(bytes.size()), old.st_size) ||
      (Size(sibling) != length && calls_.Truncate(sibling, length) != 0))
    return Failed("writing " + sibling_);
  return calls_.Sync(sibling) == 0 || Failed("writing " + sibling_ + " to the disk");
}

bool PosixStateFile::Write(std::span<const uint8_t> bytes) {
  failure_.clear();
  if (fd_ < 0) {
    failure_ = "the state file is not open";
    return false;
  }
  int sibling = siblingFd_;
  siblingFd_ = -1;
  reserved_ = 0;
  if (sibling < 0) sibling = calls_.Open(sibling_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool saved = sibling >= 0 ? PrepareSibling(sibling, bytes) : Failed("creating " + sibling_);
  if (sibling >= 0 && calls_.Close(sibling) != 0) saved = Failed("writing " + sibling_);
  if (saved) {
    if (calls_.Rename(sibling_.c_str(), path_.c_str()) == 0) return SyncFolder();
    Failed("putting " + sibling_ + " in the place of " + path_);
  }
  calls_.Unlink(sibling_.c_str());
  return false;
}

// The rename lives in the folder: only a synced folder keeps it after a power cut.
bool PosixStateFile::SyncFolder() {
  const int folder = calls_.Open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder < 0) return Failed("writing the folder " + folder_ + " to the disk");
  const bool synced = calls_.Sync(folder) == 0 || Failed("writing the folder " + folder_ + " to the disk");
  calls_.Close(folder);
  return synced;
}

// The first failure of a save is the one told, with what the failing call left in errno.
bool PosixStateFile::Failed(const std::string& step) {
  if (failure_.empty()) failure_ = step + ": " + (errno != 0 ? std::strerror(errno) : "nothing was written");
  return false;
}

void PosixStateFile::Close() {
  if (siblingFd_ >= 0) DropSibling();  // room taken, but no save came
  if (fd_ >= 0) calls_.Close(fd_);
  fd_ = -1;
}

}  // namespace qf::platform
