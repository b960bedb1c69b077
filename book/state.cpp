#include "book/state.h"

#include <algorithm>

#include "book/restart_points.h"
#include "book/variables.h"

namespace qf::book {
namespace {

size_t SlotValueBytes(int v) { return StateBlock::kVariableSlots + size_t(v) * StateBlock::kSlotSize + 6; }

static_assert(StateBlock::kRestartValues + layout::kRestartCount * kSavedValuesPerPoint ==
              StateBlock::kRestartFlags);

// Point k's saved values inside the block; the block's layout keeps them in bounds.
std::span<uint8_t, kSavedValuesPerPoint> RestartValues(StateBlock& block, int k) {
  return block.bytes().subspan(StateBlock::kRestartValues + size_t(k) * kSavedValuesPerPoint)
      .first<kSavedValuesPerPoint>();
}

void TakeVariablesAndRestartPoints(Book& book, StateBlock& block) {
  ConstBytes b = block.view();
  for (int v = 0; v < book.variableCount(); ++v)
    SetRawValueBytes(book, v, b.U8(SlotValueBytes(v)), b.U8(SlotValueBytes(v) + 1));
  for (int k = 0; k < book.restartCount(); ++k) {
    std::ranges::copy(RestartValues(block, k), book.savedValues()[size_t(k)].begin());
    SetRestartPoint(book, k, b.U8(StateBlock::kRestartFlags + size_t(k)),
                    b.I16(StateBlock::kRestartParagraphs + 2 * size_t(k)));
  }
}

int16_t ParagraphFromBlock(Book& book, StateBlock& block, size_t bytesRead) {
  if (bytesRead < size_t(StateBlock::kSize)) return kOpeningParagraph;
  if (block.view().U32(StateBlock::kMarker) != StateBlock::kMarkerValue) return kOpeningParagraph;
  TakeVariablesAndRestartPoints(book, block);
  int16_t paragraph = block.view().I16(StateBlock::kParagraph);
  return paragraph < 1 || paragraph > layout::kParagraphCount ? kOpeningParagraph : paragraph;
}

}  // namespace

bool LoadState(Book& book, StateBlock& block, StateFile& file) {
  StateFile::OpenResult opened = file.Open();
  if (opened == StateFile::OpenResult::Refused) return false;
  int16_t paragraph = kOpeningParagraph;
  if (opened == StateFile::OpenResult::Opened) {
    paragraph = ParagraphFromBlock(book, block, file.Read(block.bytes()));
  } else {
    block = StateBlock();
    block.SetSoundOn(true);
  }
  book.header().SetCurrentParagraph(paragraph);
  book.header().SetReturnParagraph(paragraph);
  // On the opening paragraph the header's initial shell page (the splash) stays.
  if (paragraph != kOpeningParagraph) book.header().SetShellPage(0);
  return true;
}

bool SaveState(const Book& book, StateBlock& block, StateFile& file) {
  MutableBytes b = block.view();
  b.SetI16(StateBlock::kParagraph, book.header().returnParagraph());
  b.SetU32(StateBlock::kMarker, StateBlock::kMarkerValue);
  for (int v = 0; v < book.variableCount(); ++v) {
    uint16_t bytes = RawValueBytes(book, v);
    b.SetU8(SlotValueBytes(v), uint8_t(bytes));
    b.SetU8(SlotValueBytes(v) + 1, uint8_t(bytes >> 8));
  }
  for (int k = 0; k < book.restartCount(); ++k) {
    std::ranges::copy(book.savedValues()[size_t(k)], RestartValues(block, k).begin());
    b.SetU8(StateBlock::kRestartFlags + size_t(k), RestartFlag(book, k));
    b.SetI16(StateBlock::kRestartParagraphs + 2 * size_t(k), RestartParagraphRef(book, k));
  }
  bool written = file.Write(block.bytes());
  file.Close();
  return written;
}

}  // namespace qf::book
