#pragma once
// Everything a page shows, in reading order, as the page build appends it. The layout
// walks the finished list at every paint; the list is emptied only by the next build.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/book.h"
#include "book/reporter.h"

namespace qf::display {

enum DisplayItemKind : int32_t {
  Text = 1,
  AlignLeft = 2,
  AlignCentre = 3,
  AlignRight = 4,
  BoldOn = 5,
  BoldOff = 6,
  ParagraphBreak = 8,
  LineBreak = 9,
  Tab = 10,
  Title = 12,
  Picture = 13,
  EditBox = 14,
  Button = 15,
};

struct DisplayItem {
  int32_t kind = 0;
  int16_t index = 0;       // Picture: bitmap resource id (unsigned); EditBox/Button: table row
  uint8_t inLine = 0;      // Picture only: 1 = stands in the running line
  const char* text = nullptr;  // Text/Title: NUL-terminated, inside the page buffer
};

class DisplayList {
public:
  static constexpr int kCapacity = 400;
  static constexpr int kPageBufferSize = 5968;

  explicit DisplayList(book::Reporter& reporter) : reporter_(reporter) {}
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;

  int count() const { return count_; }
  bool full() const { return count_ >= kCapacity; }
  // Rows outside 0..count-1 read as an empty item.
  const DisplayItem& operator[](int row) const {
    static constexpr DisplayItem kNone{};
    return row >= 0 && row < count_ ? items_[size_t(row)] : kNone;
  }
  // Bytes in use; after a text that did not fit it stays at the buffer's size.
  int pageBufferUsed() const { return used_; }
  bool buildBold() const { return buildBold_; }
  // Where the limits met while the page is built are reported.
  book::Reporter& reporter() const { return reporter_; }

  // Empties the list and the page buffer; buildBold carries over to the next page.
  void ClearDisplayList();
  void AppendTextItem(std::string_view text, DisplayItemKind kind);
  void AppendText(std::string_view text) { AppendTextItem(text, Text); }
  // Appends a caller's text buffer (up to its NUL, or all of it when it has none) as
  // text, empties it, returns the length appended.
  int AppendTextAndClear(std::span<char> buffer);
  void AppendTitle(std::string_view text) { AppendTextItem(text, Title); }
  void AppendLineBreak() { AppendItem({LineBreak}); }
  void AppendParagraphBreak() { AppendItem({ParagraphBreak}); }
  void AppendBoldOn();
  void AppendBoldOff();
  void AppendTab() { AppendItem({Tab}); }
  // 0 left, 1 centre, 2 right; any other value appends nothing.
  void AppendAlignment(int alignment);
  // Picture number of the book's picture table; the item records its bitmap resource id.
  // A number outside the table appends nothing.
  void AppendPicture(const book::Book& book, int picture, bool inLine);
  void AppendPictureResource(int resourceId);
  // Controls (page controls append themselves right after they are created). False
  // when the list is full and the control has no place on the page.
  bool AppendControl(DisplayItemKind kind, int row) { return AppendItem({kind, int16_t(row)}); }

private:
  bool AppendItem(const DisplayItem& item);

  book::Reporter& reporter_;
  std::array<DisplayItem, kCapacity> items_{};
  int16_t count_ = 0;
  std::array<char, kPageBufferSize> pageBuffer_{};
  int used_ = 0;
  bool buildBold_ = false;
};

}  // namespace qf::display
