// A state file of any bytes and any length, taken at start-up by the reader of the
// embedded book (an in-memory file), which then shows its first page, the information
// page, and the Restart page with every restart point's button pressed, and exits.
// What it wrote must be a whole block with the marker, every reserved byte and any
// longer tail as they were read, and must load back as the reading it left.
#include <cstdint>
#include <string>
#include <vector>

#include "book/state.h"
#include "book/state_block.h"
#include "book/variables.h"
#include "fuzz/fuzz_support.h"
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
  if (qf::book::ConstBytes(written).U32(StateBlock::kMarker) != StateBlock::kMarkerValue)
    qf::fuzz::Fail("the saved block has no marker");
  for (size_t i = 0; i < written.size(); ++i) {
    const bool kept = i >= size_t(StateBlock::kSize) || Reserved(i) || i == StateBlock::kSoundOn;
    if (kept && written[i] != (i < read.size() ? read[i] : 0) && !(read.empty() && i == StateBlock::kSoundOn))
      qf::fuzz::Fail("a byte the reader does not own changed", "offset " + std::to_string(i));
  }
  // An empty file is a new one: sound on.
  if (read.empty() && written[StateBlock::kSoundOn] != 1) qf::fuzz::Fail("a new file starts without sound");
}

// The saved file, loaded again, is the reading the run ended with.
void CheckLoadsBack(const qf::book::Reading& left, const std::vector<uint8_t>& written) {
  qf::book::Reading again(left.book());
  qf::test::MemoryStateFile file(written);
  if (!qf::book::LoadState(again, file)) qf::fuzz::Fail("the saved file does not open");
  for (int v = 0; v < left.book().variableCount(); ++v)
    if (qf::book::RawValueBytes(again, v) != qf::book::RawValueBytes(left, v))
      qf::fuzz::Fail("a variable does not come back", std::to_string(v));
  for (int k = 0; k < left.book().restartCount(); ++k) {
    const qf::book::RestartState &a = again.restart(k), &b = left.restart(k);
    if (a.validFlag != b.validFlag || a.paragraphRef != b.paragraphRef || a.savedValues != b.savedValues)
      qf::fuzz::Fail("a restart point does not come back", std::to_string(k));
  }
  const int16_t ended = left.engine().returnParagraph;
  const int16_t resumes = ended >= 1 && ended <= 250 ? ended : qf::book::kOpeningParagraph;
  if (again.engine().currentParagraph != resumes) qf::fuzz::Fail("the reading resumes elsewhere");
  if (again.soundOn() != left.soundOn()) qf::fuzz::Fail("the sound setting does not come back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> read(data, data + size);
  qf::test::MemoryStateFile file(read);
  qf::drive::DriveSession session(qf::fuzz::EmbeddedBook(), file);
  std::string out;
  if (!session.Open(out)) qf::fuzz::Fail("an existing file is refused");
  for (const char* command : {"page", "vars", "menu Information", "page", "menu Restart", "press 0",
                              "menu Restart", "press 1", "menu Restart", "press 6", "toolbar Rtrn", "page"})
    session.Run(command, out);
  session.Run("quit", out);
  if (file.open) qf::fuzz::Fail("the file is still open after exit");
  CheckWritten(read, file.contents);
  CheckLoadsBack(session.reader().reading(), file.contents);
  return 0;
}
