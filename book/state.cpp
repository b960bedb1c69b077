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

void TakeVariablesAndRestartPoints(Reading& reading) {
  StateBlock& block = reading.stateBlock();
  ConstBytes b = block.view();
  for (int v = 0; v < reading.book().variableCount(); ++v)
    SetRawValueBytes(reading, v, b.U8(SlotValueBytes(v)), b.U8(SlotValueBytes(v) + 1));
  for (int k = 0; k < reading.book().restartCount(); ++k) {
    RestartState* point = reading.mutableRestart(k);
    if (!point) continue;
    const std::span<uint8_t, kSavedValuesPerPoint> saved = RestartValues(block, k);
    std::copy(saved.begin(), saved.end(), point->savedValues.begin());
    point->validFlag = b.U8(StateBlock::kRestartFlags + size_t(k));
    point->paragraphRef = b.I16(StateBlock::kRestartParagraphs + 2 * size_t(k));
  }
}

// A short file is taken as no reading at all: the book's own first paragraph stays.
int16_t ParagraphFromBlock(Reading& reading, size_t bytesRead) {
  StateBlock& block = reading.stateBlock();
  if (bytesRead < size_t(StateBlock::kSize)) return reading.engine().currentParagraph;
  if (block.view().U32(StateBlock::kMarker) != StateBlock::kMarkerValue) return kOpeningParagraph;
  TakeVariablesAndRestartPoints(reading);
  int16_t paragraph = block.view().I16(StateBlock::kParagraph);
  return paragraph < 1 || paragraph > layout::kParagraphCount ? kOpeningParagraph : paragraph;
}

}  // namespace

bool LoadState(Reading& reading, platform::StateFile& file) {
  StateBlock& block = reading.stateBlock();
  platform::StateFile::OpenResult opened = file.Open();
  if (opened == platform::StateFile::OpenResult::Refused) return false;
  int16_t paragraph = kOpeningParagraph;
  size_t bytesRead = 0;
  if (opened == platform::StateFile::OpenResult::Opened) {
    bytesRead = file.Read(block.bytes());
    paragraph = ParagraphFromBlock(reading, bytesRead);
  } else {
    block = StateBlock();
    block.SetSoundOn(true);
  }
  // A new or short file is made a whole block now, while the disk has room, so that a
  // run ended before its save leaves a block that starts the next run as this one
  // started. A short file is no reading, and must not become one by being made whole.
  if (bytesRead < size_t(StateBlock::kSize)) {
    block.view().SetU32(StateBlock::kMarker, 0);
    file.MakeWhole(block.bytes());
  }
  reading.engine().currentParagraph = paragraph;
  reading.engine().returnParagraph = paragraph;
  // On the opening paragraph the book's initial shell page (the splash) stays.
  if (paragraph != kOpeningParagraph) reading.engine().shellPage = 0;
  return true;
}

bool SaveState(Reading& reading, platform::StateFile& file) {
  const bool written = WriteState(reading, file);
  file.Close();
  return written;
}

bool WriteState(Reading& reading, platform::StateFile& file) {
  const Book& book = reading.book();
  StateBlock& block = reading.stateBlock();
  MutableBytes b = block.view();
  b.SetI16(StateBlock::kParagraph, reading.engine().returnParagraph);
  b.SetU32(StateBlock::kMarker, StateBlock::kMarkerValue);
  for (int v = 0; v < book.variableCount(); ++v) {
    uint16_t bytes = RawValueBytes(reading, v);
    b.SetU8(SlotValueBytes(v), uint8_t(bytes));
    b.SetU8(SlotValueBytes(v) + 1, uint8_t(bytes >> 8));
  }
  for (int k = 0; k < book.restartCount(); ++k) {
    const RestartState& point = reading.restart(k);
    std::copy(point.savedValues.begin(), point.savedValues.end(), RestartValues(block, k).begin());
    b.SetU8(StateBlock::kRestartFlags + size_t(k), point.validFlag);
    b.SetI16(StateBlock::kRestartParagraphs + 2 * size_t(k), point.paragraphRef);
  }
  return file.Write(block.bytes());
}

}  // namespace qf::book
