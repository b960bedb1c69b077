#pragma once
// State files as the reliability tests give them to a reader.
#include <cstdint>
#include <vector>

#include "book/bytes.h"
#include "book/state_block.h"

namespace qf::test {

// A whole block as the engine writes it, resuming at `paragraph`, sound on.
inline std::vector<uint8_t> SavedBlock(int16_t paragraph) {
  std::vector<uint8_t> bytes(book::StateBlock::kSize, 0);
  book::MutableBytes b(bytes);
  b.SetI16(book::StateBlock::kParagraph, paragraph);
  b.SetU8(book::StateBlock::kSoundOn, 1);
  b.SetU32(book::StateBlock::kMarker, book::StateBlock::kMarkerValue);
  return bytes;
}

// The two value bytes of variable v in a block.
inline void SetSlot(std::vector<uint8_t>& block, int v, uint8_t possessed, uint8_t valueIndex) {
  const size_t slot = size_t(book::StateBlock::kVariableSlots) + size_t(v) * book::StateBlock::kSlotSize;
  block.at(slot + 6) = possessed;
  block.at(slot + 7) = valueIndex;
}

}  // namespace qf::test
