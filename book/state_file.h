#pragma once
// The file that keeps a reading between runs. Holding it open also keeps a second copy
// of the program from running.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qf::book {

class StateFile {
public:
  enum class OpenResult { Opened, Created, Refused };
  virtual ~StateFile() = default;
  // Opens the file for exclusive reading and writing, creating it when missing.
  virtual OpenResult Open() = 0;
  // Reads from the start of the file; returns how many bytes were read.
  virtual size_t Read(std::span<uint8_t> into) = 0;
  // Writes at the start of the file, leaving any longer tail alone.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual void Close() = 0;
};

inline constexpr const char* kStateFileName = "QFG1Glimmerdeep.dat";

// The state file in the working directory, locked with flock for the whole run.
class PosixStateFile : public StateFile {
public:
  explicit PosixStateFile(std::string path = kStateFileName) : path_(std::move(path)) {}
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

}  // namespace qf::book
