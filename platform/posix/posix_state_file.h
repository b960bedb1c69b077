#pragma once
// The state file as a POSIX file. Open locks it with flock for the whole run, so that a
// second copy's open is refused.
//
// A save never writes the file in place, where a failure part-way would leave a mixture
// of two readings behind: the new contents go to a sibling (the state file's name with
// ".new"), which is synced, renamed over the state file, and the folder synced. A save
// that fails leaves the state file as it was. Room for the sibling is taken at open,
// while the disk still has it (its blocks allocated), so that a disk that fills during
// the run cannot stop the save; a file found shorter than a block is made whole at start
// for the same reason.
//
// The lock stays on the file that was opened. Once the save has renamed a new file into
// place, a copy starting at that moment may lock the new file while this one ends; a copy
// that opened the old file and locks it after this one has closed sees that its file is
// no longer the one at the path, and opens again.
#include <string>

#include "platform/platform.h"
#include "platform/posix/file_system_calls.h"

namespace qf::platform {

class PosixStateFile : public StateFile {
public:
  explicit PosixStateFile(std::string path, FileSystemCalls& calls = SystemFileCalls());
  ~PosixStateFile() override { Close(); }
  PosixStateFile(const PosixStateFile&) = delete;
  PosixStateFile& operator=(const PosixStateFile&) = delete;

  OpenResult Open() override;
  size_t Read(std::span<uint8_t> into) override;
  bool MakeWhole(std::span<const uint8_t> bytes) override;
  bool Write(std::span<const uint8_t> bytes) override;
  void Close() override;
  std::string WriteFailure() const override { return failure_; }

  // Where a save is prepared.
  const std::string& siblingPath() const { return sibling_; }

private:
  bool OpenedFileIsAtPath(int fd);
  off_t Size(int fd);
  bool WriteAll(int fd, std::span<const uint8_t> bytes, off_t at);
  bool CopyTail(int to, off_t from, off_t end);
  void Reserve(off_t size);
  void DropSibling();
  bool PrepareSibling(int sibling, std::span<const uint8_t> bytes);
  bool SyncFolder();
  bool Failed(const std::string& step);

  std::string path_, sibling_, folder_;
  FileSystemCalls& calls_;
  int fd_ = -1;
  int siblingFd_ = -1;  // the room taken for the save
  off_t reserved_ = 0;
  std::string failure_;  // of the last Write
};

}  // namespace qf::platform
