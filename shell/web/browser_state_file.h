#pragma once
// The state file kept in the browser's storage: the same bytes the desktop keeps in
// QFG1Glimmerdeep.dat, stored whole under that name, so that a reading moves between the
// two byte for byte. Only the tab that holds the book (page/js/tabs.js) opens it; each
// write replaces the stored bytes in one step, so the storage never holds half of one
// reading and half of another.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace qf::shell::web {

class BrowserStateFile : public platform::StateFile {
public:
  OpenResult Open() override;
  size_t Read(std::span<uint8_t> into) override;
  bool MakeWhole(std::span<const uint8_t> bytes) override;
  bool Write(std::span<const uint8_t> bytes) override;
  void Close() override { open_ = false; }
  std::string WriteFailure() const override { return failure_; }

private:
  bool Store(std::vector<uint8_t> content);

  bool open_ = false;
  std::vector<uint8_t> stored_;  // what the storage holds, as last read or written
  std::string failure_;
};

// Why bytes offered as a reading (a file the reader opens) would not be taken as one at
// start, in words for the reader; empty when they would. A reading is a whole state block
// marked as saved: anything shorter, or unmarked, starts the book afresh at start, which
// from a file the reader chose would lose the reading they have for nothing.
std::string ReadingProblem(std::span<const uint8_t> bytes);

}  // namespace qf::shell::web
