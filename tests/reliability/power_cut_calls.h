#pragma once
// File system calls on a machine whose power can be cut. The calls go to the real files of
// one folder, and beside them the double keeps what a power cut would leave: a file's
// contents and mode as they stood when it was last synced, and the folder's names as they
// stood when the folder was last synced. Everything else (writes, new files, renames and
// removals not synced) is lost at the cut, as a disk's cache loses it.
//
// Armed at call n, that call and every later one do nothing: the machine is off. Restart()
// then puts back into the folder only what was durable, as the next boot finds it.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/file_system_calls.h"

namespace qf::test {

class PowerCutCalls : public platform::FileSystemCalls {
public:
  // Whatever `folder` holds now was synced long ago.
  explicit PowerCutCalls(std::string folder);
  ~PowerCutCalls() override;
  PowerCutCalls(const PowerCutCalls&) = delete;
  PowerCutCalls& operator=(const PowerCutCalls&) = delete;

  // The power goes at call number `at` from now on (counted from 0).
  void Arm(int at) {
    armed_ = true;
    at_ = at;
    counted = 0;
  }
  int counted = 0;  // calls since armed
  bool cut() const { return cut_; }

  // The machine boots again: every file this double opened is let go, and the folder
  // holds exactly the names, contents and modes that were synced.
  void Restart();

  int Open(const char* path, int flags, mode_t mode) override;
  int Close(int fd) override;
  int LockExclusive(int fd) override;
  int Status(int fd, struct stat* into) override;
  int PathStatus(const char* path, struct stat* into) override;
  ssize_t ReadAt(int fd, void* into, size_t count, off_t at) override;
  ssize_t WriteAt(int fd, const void* from, size_t count, off_t at) override;
  int Truncate(int fd, off_t length) override;
  int Allocate(int fd, off_t length) override;
  int Sync(int fd) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;

private:
  static constexpr int kFolder = -1;
  struct Durable {
    std::vector<uint8_t> bytes;
    mode_t mode = 0600;
  };

  bool Off();  // counts the call; true when the power is gone
  int Failure() const;
  // A file's identity, kept while it has a name in the folder (a name that goes frees its
  // inode number for another file).
  int FileOf(ino_t inode);
  void TakeAllAsSynced();
  void TakeFolderAsSynced();
  void TakeFileAsSynced(int fd, int file);

  std::string folder_;
  bool armed_ = false, cut_ = false;
  int at_ = 0;
  int nextFile_ = 0;
  std::map<ino_t, int> named_;               // inode in the folder now -> file
  std::map<int, int> open_;                  // descriptor -> file, or kFolder
  std::map<int, Durable> durable_;           // file -> its synced contents
  std::map<std::string, int> durableNames_;  // the folder as last synced
};

}  // namespace qf::test
