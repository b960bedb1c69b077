/*
 * Reads and writes restart points through Reading, taking their labels from the book image. Saving
 * records the return paragraph and every variable's two value bytes; restoring puts the bytes back
 * and asks the navigator to go to that paragraph.
 */
#include "book/restart_points.h"

#include "book/variables.h"

namespace qf::book {

bool RestartPointExists(const Book& book, int k) { return k >= 0 && k < book.restartCount(); }

std::string_view RestartLabel(const Book& book, int k) {
  if (!RestartPointExists(book, k)) return {};
  return book.TextAt(int(book.restartTable() + size_t(k) * layout::kRestartSize) + layout::kRestartLabel);
}

uint8_t RestartFlag(const Reading& reading, int k) { return reading.restart(k).validFlag; }

bool RestartValid(const Reading& reading, int k) { return RestartFlag(reading, k) != 0; }

int16_t RestartParagraphRef(const Reading& reading, int k) { return reading.restart(k).paragraphRef; }

void SetRestartPoint(Reading& reading, int k, uint8_t validFlag, int16_t paragraphRef) {
  if (RestartState* point = reading.mutableRestart(k)) {
    point->validFlag = validFlag;
    point->paragraphRef = paragraphRef;
  }
}

void SaveRestartPoint(Reading& reading, int k) {
  RestartState* point = reading.mutableRestart(k);
  if (!point) return;
  point->validFlag = 1;
  // The paragraph is stored one below its number: with returnParagraph 12 the point keeps 11, and
  // restoring goes to 12.
  point->paragraphRef = int16_t(reading.engine().returnParagraph - 1);
  for (int v = 0; v < reading.book().variableCount(); ++v) {
    point->savedValues[2 * size_t(v)] = reading.possessedByte(v);
    point->savedValues[2 * size_t(v) + 1] = reading.valueIndexByte(v);
  }
}

void RestoreRestartPoint(Reading& reading, int k, Navigator& navigator) {
  // An unknown point changes nothing and does not navigate.
  const RestartState* point = reading.mutableRestart(k);
  if (!point) return;
  for (int v = 0; v < reading.book().variableCount(); ++v)
    reading.SetValueBytes(v, point->savedValues[2 * size_t(v)], point->savedValues[2 * size_t(v) + 1]);
  navigator.GoToParagraph(int16_t(point->paragraphRef + 1), GotoMode::Story);
}

void ClearRestartPoints(Reading& reading) {
  // Only the flags are cleared; the saved paragraph and value bytes stay until the next save.
  for (int k = 0; k < reading.book().restartCount(); ++k)
    if (RestartState* point = reading.mutableRestart(k)) point->validFlag = 0;
}

}  // namespace qf::book
