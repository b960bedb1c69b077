/*
 * Implements the power-cut double: every overridden call first asks Off(), which, once armed,
 * counts calls and from the chosen call on fails each one with EIO instead of reaching the real
 * file system. Beside the real files it keeps four maps: the inode each folder name has now
 * (named_), the file behind each descriptor it opened (open_), each file's synced bytes and mode
 * (durable_), and the folder's synced names (durableNames_). Sync on a file's descriptor snapshots
 * that file, Sync on the folder's descriptor snapshots its names. Restart rebuilds the folder from
 * the snapshots, disarms, and treats the result as synced.
 */
#include "tests/reliability/power_cut_calls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// Reads from offset 0 with pread, so the descriptor's own position, which the code under test may
// rely on, is left where it was; it stops at end of file or at the first error and returns what it
// has.
std::vector<uint8_t> ReadWhole(int fd) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
    if (n <= 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + n);
    at += n;
  }
}

}  // namespace

// Taking the folder as synced here makes a cut before any Sync leave the folder as it was at
// construction.
PowerCutCalls::PowerCutCalls(std::string folder) : folder_(std::move(folder)) { TakeAllAsSynced(); }

// Files already there count as synced, and so does the folder.
void PowerCutCalls::TakeAllAsSynced() {
  // nextFile_ is not reset, so file numbers given out before are never reused for the new
  // identities.
  named_.clear();
  durable_.clear();
  durableNames_.clear();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    struct stat st;
    if (::stat(entry.path().c_str(), &st) != 0) continue;
    const int file = FileOf(st.st_ino);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, which fs::permissions would not accept.
    durable_[file] = {{std::istreambuf_iterator<char>(in), {}}, mode_t(st.st_mode & 07777)};
    durableNames_[entry.path().filename().string()] = file;
  }
}

PowerCutCalls::~PowerCutCalls() {
  for (const auto& [fd, file] : open_) ::close(fd);
}

// Before Arm nothing is counted. The comparison uses counted before its increment, so Arm(0) cuts
// the very first call and Arm(2) lets calls 0 and 1 through. Once cut, the short-circuit stops
// counting, so counted ends at the number of calls that ran plus one.
bool PowerCutCalls::Off() {
  if (!armed_) return false;
  if (!cut_ && counted++ == at_) cut_ = true;
  return cut_;
}

int PowerCutCalls::Failure() const {
  errno = EIO;
  return -1;
}

// The same inode keeps its number for as long as it stays in named_; an unseen inode takes the
// next number.
int PowerCutCalls::FileOf(ino_t inode) {
  const auto found = named_.find(inode);
  if (found != named_.end()) return found->second;
  return named_[inode] = nextFile_++;
}

// Only names are recorded here, not contents; a name synced this way keeps pointing at whatever
// durable_ holds for its file.
void PowerCutCalls::TakeFolderAsSynced() {
  durableNames_.clear();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    struct stat st;
    if (entry.is_regular_file() && ::stat(entry.path().c_str(), &st) == 0)
      durableNames_[entry.path().filename().string()] = FileOf(st.st_ino);
  }
}

void PowerCutCalls::TakeFileAsSynced(int fd, int file) {
  struct stat st;
  // If fstat fails, the file's earlier snapshot stays as it was.
  if (::fstat(fd, &st) != 0) return;
  durable_[file] = {ReadWhole(fd), mode_t(st.st_mode & 07777)};
}

void PowerCutCalls::Restart() {
  // Descriptors are closed directly rather than through Close, so Off is not consulted and nothing
  // is counted.
  for (const auto& [fd, file] : open_) ::close(fd);
  open_.clear();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
  // A name synced into the folder whose contents never were comes back empty.
  for (const auto& [name, file] : durableNames_) {
    const fs::path path = fs::path(folder_) / name;
    // For a file never synced, operator[] makes an empty entry with the default mode 0600.
    const Durable& contents = durable_[file];
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.bytes.data()), std::streamsize(contents.bytes.size()));
    fs::permissions(path, fs::perms(contents.mode));
  }
  // The booted machine starts with what it found, all of it durable.
  armed_ = cut_ = false;
  // Rewriting the files gives them new inodes, so named_ has to be rebuilt from the folder as it
  // now stands.
  TakeAllAsSynced();
}

int PowerCutCalls::Open(const char* path, int flags, mode_t mode) {
  if (Off()) return Failure();
  const int fd = FileSystemCalls::Open(path, flags, mode);
  // A failed open is passed on without being recorded in open_.
  if (fd < 0) return fd;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return Failure();
  }
  // Marking directory descriptors as kFolder is what lets Sync on them snapshot the names rather
  // than file contents.
  open_[fd] = S_ISDIR(st.st_mode) ? kFolder : FileOf(st.st_ino);
  return fd;
}

int PowerCutCalls::Close(int fd) {
  if (Off()) return Failure();
  // When the power is off the descriptor stays in open_ and is closed by the destructor or by
  // Restart.
  open_.erase(fd);
  return FileSystemCalls::Close(fd);
}

// Each pass-through call counts as exactly one call towards the armed number.
int PowerCutCalls::LockExclusive(int fd) { return Off() ? Failure() : FileSystemCalls::LockExclusive(fd); }
int PowerCutCalls::Status(int fd, struct stat* into) { return Off() ? Failure() : FileSystemCalls::Status(fd, into); }
int PowerCutCalls::PathStatus(const char* path, struct stat* into) {
  return Off() ? Failure() : FileSystemCalls::PathStatus(path, into);
}
ssize_t PowerCutCalls::ReadAt(int fd, void* into, size_t count, off_t at) {
  return Off() ? Failure() : FileSystemCalls::ReadAt(fd, into, count, at);
}
ssize_t PowerCutCalls::WriteAt(int fd, const void* from, size_t count, off_t at) {
  return Off() ? Failure() : FileSystemCalls::WriteAt(fd, from, count, at);
}
int PowerCutCalls::Truncate(int fd, off_t length) { return Off() ? Failure() : FileSystemCalls::Truncate(fd, length); }
int PowerCutCalls::Allocate(int fd, off_t length) { return Off() ? Failure() : FileSystemCalls::Allocate(fd, length); }
int PowerCutCalls::ChangeMode(int fd, mode_t mode) { return Off() ? Failure() : FileSystemCalls::ChangeMode(fd, mode); }

// What the disk keeps is what this double records; the real disk need not be troubled.
int PowerCutCalls::Sync(int fd) {
  if (Off()) return Failure();
  const auto found = open_.find(fd);
  // A descriptor not opened through this double has no file to snapshot and fails as an unknown
  // descriptor would.
  if (found == open_.end()) {
    errno = EBADF;
    return -1;
  }
  if (found->second == kFolder) {
    TakeFolderAsSynced();
  } else {
    TakeFileAsSynced(fd, found->second);
  }
  return 0;
}

int PowerCutCalls::Rename(const char* from, const char* to) {
  if (Off()) return Failure();
  struct stat replaced;
  // The target's inode is taken before the rename; once replaced, its entry leaves named_, so a
  // later file given that inode number gets a new identity.
  const bool replaces = ::stat(to, &replaced) == 0;
  const int result = FileSystemCalls::Rename(from, to);
  if (result == 0 && replaces) named_.erase(replaced.st_ino);
  return result;
}

int PowerCutCalls::Unlink(const char* path) {
  if (Off()) return Failure();
  struct stat removed;
  // As in Rename, the removed name's inode is looked up first so its identity can be dropped once
  // the unlink succeeds.
  const bool named = ::stat(path, &removed) == 0;
  const int result = FileSystemCalls::Unlink(path);
  if (result == 0 && named) named_.erase(removed.st_ino);
  return result;
}

}  // namespace qf::test
