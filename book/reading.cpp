/*
 * Copies the book's starting header fields, variable value bytes and restart records into mutable
 * state, and hands out restart points by number.
 */
#include "book/reading.h"

namespace qf::book {

Reading::Reading(const Book& book) : book_(book) {
  const BookHeader header = book.header();
  engine_ = {header.fontPoints(), header.currentParagraph(), header.returnParagraph(), header.storyMode(),
             header.shellPage()};
  // Both loops stop at the book's count or the array size, whichever is smaller, so only records
  // that fit the arrays are read.
  for (int v = 0; v < book.variableCount() && v < layout::kMaxVariables; ++v) {
    const size_t record = book.variableTable() + size_t(v) * layout::kVariableSize;
    values_[size_t(v)] = {book.image().U8(record + layout::kVariablePossessed),
                          book.image().U8(record + layout::kVariableValueIndex)};
  }
  for (int k = 0; k < book.restartCount() && k < layout::kRestartCount; ++k) {
    const size_t record = book.restartTable() + size_t(k) * layout::kRestartSize;
    restarts_[size_t(k)].validFlag = book.image().U8(record + layout::kRestartValid);
    restarts_[size_t(k)].paragraphRef = book.image().I16(record + layout::kRestartParagraph);
  }
}

const RestartState& Reading::restart(int k) const {
  // Out-of-range numbers all share this one zeroed point, which reads as unsaved.
  static const RestartState kNone{};
  return k >= 0 && k < book_.restartCount() && k < layout::kRestartCount ? restarts_[size_t(k)] : kNone;
}

RestartState* Reading::mutableRestart(int k) {
  return k >= 0 && k < book_.restartCount() && k < layout::kRestartCount ? &restarts_[size_t(k)] : nullptr;
}

}  // namespace qf::book
