#include "display/display_list.h"

#include <cstring>

#include "book/variables.h"

namespace qf::display {

void DisplayList::ClearDisplayList() {
  count_ = 0;
  used_ = 0;
}

bool DisplayList::AppendItem(const DisplayItem& item) {
  // A full list drops further items: the page shows what fitted, and nothing is
  // written past the table.
  if (count_ >= kCapacity) return false;
  items_[size_t(count_)] = item;
  ++count_;
  return true;
}

void DisplayList::AppendTextItem(std::string_view text, DisplayItemKind kind) {
  text = text.substr(0, text.find('\0'));
  const int length = text.size() < size_t(kPageBufferSize) ? int(text.size()) : kPageBufferSize;
  if (used_ + length >= kPageBufferSize) {
    reporter_.Report("Page buffer Overflow");
    // Once a text has not fitted, no later text of the page fits either; the count
    // stops at the buffer's size so that it can never wrap.
    used_ = kPageBufferSize;
    return;
  }
  const bool join = count_ > 0 && items_[size_t(count_ - 1)].kind == kind;
  if (!join && count_ >= kCapacity) return;  // no row left: the text takes no room either

  // A joined text overwrites the NUL that ends the previous run, which is the last
  // byte in use: runs of one kind lie back to back.
  const int at = join ? used_ - 1 : used_;
  if (length > 0) std::memcpy(pageBuffer_.data() + at, text.data(), size_t(length));
  pageBuffer_[size_t(at + length)] = '\0';
  if (join) {
    used_ += length;
    return;
  }
  used_ += length + 1;
  items_[size_t(count_)] = DisplayItem{kind, 0, 0, pageBuffer_.data() + at};
  ++count_;
}

int DisplayList::AppendTextAndClear(std::span<char> buffer) {
  if (buffer.empty()) return 0;
  const void* nul = std::memchr(buffer.data(), '\0', buffer.size());
  const size_t length = nul ? size_t(static_cast<const char*>(nul) - buffer.data()) : buffer.size();
  AppendText(std::string_view(buffer.data(), length));
  buffer[0] = '\0';
  return int(length);
}

void DisplayList::AppendBoldOn() {
  buildBold_ = true;
  AppendItem({BoldOn});
}

void DisplayList::AppendBoldOff() {
  buildBold_ = false;
  AppendItem({BoldOff});
}

void DisplayList::AppendAlignment(int alignment) {
  // Only the three alignments make an item; anything else would name another kind.
  if (alignment < 0 || alignment > 2) return;
  AppendItem({AlignLeft + alignment});
}

void DisplayList::AppendPicture(const book::Book& book, int picture, bool inLine) {
  const int resource = book::PictureResource(book, picture);
  if (resource < 0) return;  // no such picture: nothing to show
  AppendItem({Picture, int16_t(uint16_t(resource)), uint8_t(inLine ? 1 : 0)});
}

void DisplayList::AppendPictureResource(int resourceId) {
  AppendItem({Picture, int16_t(uint16_t(resourceId)), 1});
}

}  // namespace qf::display
