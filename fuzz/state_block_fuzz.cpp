// A state file of any bytes and any length, taken at start-up by the reader of the
// embedded book (an in-memory file), which then shows its first page, the information
// page, and the Restart page with the first and the last restart point's button pressed,
// returns, and exits.
// What it wrote must be a whole block with the marker, every reserved byte and any
// longer tail as they were read, and must load back as the reading it left.
#include <cstdint>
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

bool Reserved(size_t offset) {
  if (offset >= 3 && offset < 28) return true;
  if (offset >= size_t(StateBlock::kVariableSlots) && offset < size_t(StateBlock::kRestartValues)) {
    const size_t inSlot = (offset - StateBlock::kVariableSlots) % StateBlock::kSlotSize;
    return inSlot != 6 && inSlot != 7;
  }
  return offset == 5105;
}

void CheckWritten(const std::vector<uint8_t>& read, const std::vector<uint8_t>& written) {
  if (written.size() != std::max(read.size(), size_t(StateBlock::kSize)))
    qf::fuzz::Fail("the saved file has the wrong length", std::to_string(written.size()));
  qf::fuzz::CheckWholeBlock(written);
  for (size_t i = 0; i < written.size(); ++i) {
    const bool kept = i >= size_t(StateBlock::kSize) || Reserved(i) || i == StateBlock::kSoundOn;
    if (kept && written[i] != (i < read.size() ? read[i] : 0) && !(read.empty() && i == StateBlock::kSoundOn))
      qf::fuzz::Fail("a byte the reader does not own changed", "offset " + std::to_string(i));
  }
  // An empty file is a new one: sound on.
  if (read.empty() && written[StateBlock::kSoundOn] != 1) qf::fuzz::Fail("a new file starts without sound");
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
  for (const char* command : {"menu Information", "menu Restart", "press 0", "menu Restart", "press 6", "toolbar Rtrn"})
    session.Run(command, out);
  session.Run("quit", out);
  if (file.open) qf::fuzz::Fail("the file is still open after exit");
  CheckWritten(read, file.contents);
  qf::fuzz::CheckLoadsBack(session.reader().reading(), file.contents);
  place.reset();
  return 0;
}
