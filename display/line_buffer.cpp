/*
 * Holds the current line's items and copies of their texts until the line is flushed; both stores
 * refuse instead of growing.
 */
#include "display/line_buffer.h"

#include <cstring>

namespace qf::display {

bool LineBuffer::Append(const LineItem& item) {
  if (full()) return false;
  items_[size_t(count_)] = item;
  ++count_;
  return true;
}

int32_t LineBuffer::Width() const {
  int32_t width = 0;
  for (int i = 0; i < count_; ++i) width += items_[size_t(i)].width;
  return width;
}

// Room already leaves a byte for the NUL: with 500 used, 11 characters fit and fill all 512.
const char* LineTextStore::Store(std::string_view text) {
  if (Room() < 0 || text.size() > size_t(Room())) return nullptr;
  char* at = bytes_.data() + used_;
  std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  used_ = int16_t(used_ + int(text.size()) + 1);
  return at;
}

}  // namespace qf::display
