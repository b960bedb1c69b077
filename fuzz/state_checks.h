#pragma once
// What a saved state file must be, for the targets that end a reading: a whole block with
// its marker that loads back as the reading the run left.
#include <cstdint>
#include <string>
#include <vector>

#include "book/bytes.h"
#include "book/reading.h"
#include "book/state.h"
#include "book/state_block.h"
#include "book/variables.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/memory_state_file.h"

namespace qf::fuzz {

inline void CheckWholeBlock(const std::vector<uint8_t>& written) {
  if (written.size() < size_t(book::StateBlock::kSize))
    Fail("the saved file is shorter than a block", std::to_string(written.size()));
  if (book::ConstBytes(written).U32(book::StateBlock::kMarker) != book::StateBlock::kMarkerValue)
    Fail("the saved block has no marker");
}

// The saved file, loaded again, is the reading the run ended with.
inline void CheckLoadsBack(const book::Reading& left, const std::vector<uint8_t>& written) {
  book::Reading again(left.book());
  test::MemoryStateFile file(written);
  if (!book::LoadState(again, file)) Fail("the saved file does not open");
  for (int v = 0; v < left.book().variableCount(); ++v)
    if (book::RawValueBytes(again, v) != book::RawValueBytes(left, v))
      Fail("a variable does not come back", std::to_string(v));
  for (int k = 0; k < left.book().restartCount(); ++k) {
    const book::RestartState &a = again.restart(k), &b = left.restart(k);
    if (a.validFlag != b.validFlag || a.paragraphRef != b.paragraphRef || a.savedValues != b.savedValues)
      Fail("a restart point does not come back", std::to_string(k));
  }
  const int16_t ended = left.engine().returnParagraph;
  const int16_t resumes = ended >= 1 && ended <= 250 ? ended : book::kOpeningParagraph;
  if (again.engine().currentParagraph != resumes) Fail("the reading resumes elsewhere");
  if (again.soundOn() != left.soundOn()) Fail("the sound setting does not come back");
}

}  // namespace qf::fuzz
