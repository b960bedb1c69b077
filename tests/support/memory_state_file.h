#pragma once
// A state file held in memory, to check loading and saving byte by byte.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qf::test {

class MemoryStateFile : public platform::StateFile {
public:
  MemoryStateFile() = default;  // no file yet: Open creates it
  explicit MemoryStateFile(std::vector<uint8_t> bytes) : contents(std::move(bytes)), exists(true) {}

  OpenResult Open() override {
    if (refuse) return OpenResult::Refused;
    open = true;
    if (exists && !contents.empty()) return OpenResult::Opened;
    exists = true;
    return OpenResult::Created;
  }
  size_t Read(std::span<uint8_t> into) override {
    size_t n = std::min(into.size(), contents.size());
    std::copy_n(contents.begin(), n, into.begin());
    return n;
  }
  bool MakeWhole(std::span<const uint8_t> bytes) override {
    if (contents.size() < bytes.size()) contents.assign(bytes.begin(), bytes.end());
    return true;
  }
  bool Write(std::span<const uint8_t> bytes) override {
    ++writes;
    lastWriteFailed = failingWrites > 0;
    if (lastWriteFailed) {
      --failingWrites;
      return false;
    }
    if (contents.size() < bytes.size()) contents.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), contents.begin());
    return true;
  }
  void Close() override { open = false; }
  std::string WriteFailure() const override { return lastWriteFailed ? failure : std::string(); }

  std::vector<uint8_t> contents;
  bool exists = false;
  bool open = false;
  bool refuse = false;
  int writes = 0;
  // The next `failingWrites` writes fail, leaving the contents as they were, for `failure`.
  int failingWrites = 0;
  std::string failure = "writing the state file: Input/output error";
  bool lastWriteFailed = false;
};

}  // namespace qf::test
