// A state file of any bytes and any length, taken at start-up by the reader of the
// embedded book (an in-memory file), which then shows its first page and one page more,
// as the file's length chooses (so that the fuzzer can steer): the information page,
// which lists what is possessed, or the Restart page with one restart point's button
// pressed; and exits.
// What it wrote must be a whole block with the marker, every reserved byte and any
// longer tail as they were read, and must load back as the reading it left.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "book/state.h"
#include "book/state_block.h"
#include "book/variables.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/state_checks.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace {

using qf::book::StateBlock;

// The bytes of `written` from `from` to before `to` are those read there (zero past what was
// read); false at the first that is not.
bool Kept(const std::vector<uint8_t>& read, const std::vector<uint8_t>& written, size_t from, size_t to) {
  to = std::min(to, written.size());
  const size_t readTo = std::clamp(read.size(), from, to);
  const auto at = [](const std::vector<uint8_t>& bytes, size_t offset) { return bytes.data() + offset; };
  return (readTo == from || std::memcmp(at(written, from), at(read, from), readTo - from) == 0) &&
         std::all_of(at(written, readTo), at(written, to), [](uint8_t b) { return b == 0; });
}

// Every byte the reader does not own: the sound setting, the reserved bytes (in each
// variable's slot all but its two value bytes) and whatever follows the block.
void CheckWritten(const std::vector<uint8_t>& read, const std::vector<uint8_t>& written) {
  if (written.size() != std::max(read.size(), size_t(StateBlock::kSize)))
    qf::fuzz::Fail("the saved file has the wrong length", std::to_string(written.size()));
  qf::fuzz::CheckWholeBlock(written);
  // An empty file is a new one: sound on.
  if (read.empty() ? written[StateBlock::kSoundOn] != 1 : !Kept(read, written, StateBlock::kSoundOn, 3))
    qf::fuzz::Fail(read.empty() ? "a new file starts without sound" : "the sound setting changed");
  bool kept = Kept(read, written, 3, StateBlock::kMarker) && Kept(read, written, 5105, 5106) &&
              Kept(read, written, StateBlock::kSize, written.size());
  for (size_t slot = StateBlock::kVariableSlots; slot < size_t(StateBlock::kRestartValues);
       slot += StateBlock::kSlotSize)
    kept = kept && Kept(read, written, slot, slot + 6) && Kept(read, written, slot + 8, slot + StateBlock::kSlotSize);
  if (!kept) qf::fuzz::Fail("a byte the reader does not own changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> read(data, data + size);
  qf::test::MemoryStateFile file(read);
  // One place for every input's session: its large page tables are not mapped afresh
  // for each one.
  static std::optional<qf::drive::DriveSession> place;
  qf::drive::DriveSession& session = place.emplace(qf::fuzz::EmbeddedBook(), file);
  std::string out;
  if (!session.Open(out)) qf::fuzz::Fail("an existing file is refused");
  // One of the two: each input builds one page less, and the fuzzer reaches both.
  if (size % 8 == 0) {
    session.Run("menu Information", out);
  } else {
    session.Run("menu Restart", out);
    session.Run("press " + std::to_string(size % 8 - 1), out);
  }
  session.Run("quit", out);
  if (file.open) qf::fuzz::Fail("the file is still open after exit");
  CheckWritten(read, file.contents);
  qf::fuzz::CheckLoadsBack(session.reader().reading(), file.contents);
  place.reset();
  return 0;
}
