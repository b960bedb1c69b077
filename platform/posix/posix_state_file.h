#pragma once
// The state file as a POSIX file: opened (or created) read-write and locked with flock for
// the whole run, so a second copy's open is refused; written in place and synced.
#include <string>

#include "platform/platform.h"

namespace qf::platform {

class PosixStateFile : public StateFile {
public:
  explicit PosixStateFile(std::string path) : path_(std::move(path)) {}
  ~PosixStateFile() override { Close(); }
  PosixStateFile(const PosixStateFile&) = delete;
  PosixStateFile& operator=(const PosixStateFile&) = delete;

  OpenResult Open() override;
  size_t Read(std::span<uint8_t> into) override;
  bool Write(std::span<const uint8_t> bytes) override;
  void Close() override;

private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace qf::platform
