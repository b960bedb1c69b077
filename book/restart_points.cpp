#include "book/restart_points.h"

#include "book/variables.h"

namespace qf::book {
namespace {

size_t Record(const Book& book, int k) {
  return book.restartTable() + size_t(k) * layout::kRestartSize;
}

}  // namespace

bool RestartPointExists(const Book& book, int k) { return k >= 0 && k < book.restartCount(); }

uint8_t RestartFlag(const Book& book, int k) {
  return RestartPointExists(book, k) ? book.image().U8(Record(book, k) + layout::kRestartValid) : 0;
}

bool RestartValid(const Book& book, int k) { return RestartFlag(book, k) != 0; }

int16_t RestartParagraphRef(const Book& book, int k) {
  return RestartPointExists(book, k) ? book.image().I16(Record(book, k) + layout::kRestartParagraph) : 0;
}

std::string_view RestartLabel(const Book& book, int k) {
  return RestartPointExists(book, k) ? book.TextAt(int(Record(book, k)) + layout::kRestartLabel)
                                     : std::string_view();
}

void SetRestartPoint(Book& book, int k, uint8_t validFlag, int16_t paragraphRef) {
  if (!RestartPointExists(book, k)) return;
  book.image().SetU8(Record(book, k) + layout::kRestartValid, validFlag);
  book.image().SetI16(Record(book, k) + layout::kRestartParagraph, paragraphRef);
}

void SaveRestartPoint(Book& book, int k) {
  if (!RestartPointExists(book, k)) return;
  SetRestartPoint(book, k, 1, int16_t(book.header().returnParagraph() - 1));
  auto& saved = book.savedValues()[size_t(k)];
  for (int v = 0; v < book.variableCount(); ++v) {
    uint16_t bytes = RawValueBytes(book, v);
    saved[2 * size_t(v)] = uint8_t(bytes);
    saved[2 * size_t(v) + 1] = uint8_t(bytes >> 8);
  }
}

void RestoreRestartPoint(Book& book, int k, Navigator& navigator) {
  if (!RestartPointExists(book, k)) return;
  const auto& saved = book.savedValues()[size_t(k)];
  for (int v = 0; v < book.variableCount(); ++v)
    SetRawValueBytes(book, v, saved[2 * size_t(v)], saved[2 * size_t(v) + 1]);
  navigator.GoToParagraph(int16_t(RestartParagraphRef(book, k) + 1), GotoMode::Story);
}

void ClearRestartPoints(Book& book) {
  for (int k = 0; k < book.restartCount(); ++k)
    book.image().SetU8(Record(book, k) + layout::kRestartValid, 0);
}

}  // namespace qf::book
