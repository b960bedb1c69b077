#pragma once
// Everything a page shows, in reading order, as the page build appends it. The layout
// walks the finished list at every paint; the list is emptied only by the next build.
#include <array>
#include <cstdint>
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
  const DisplayItem& operator[](int row) const { return items_[size_t(row)]; }
  int pageBufferUsed() const { return used_; }
  bool buildBold() const { return buildBold_; }

  void ClearDisplayList();
  void AppendTextItem(std::string_view text, DisplayItemKind kind);
  void AppendText(std::string_view text) { AppendTextItem(text, Text); }
  // Appends a caller's NUL-terminated buffer as text, empties it, returns its length.
  int AppendTextAndClear(char* buffer);
  void AppendTitle(std::string_view text) { AppendTextItem(text, Title); }
  void AppendLineBreak() { AppendItem({LineBreak}); }
  void AppendParagraphBreak() { AppendItem({ParagraphBreak}); }
  void AppendBoldOn();
  void AppendBoldOff();
  void AppendTab() { AppendItem({Tab}); }
  void AppendAlignment(int alignment);
  // Picture number of the book's picture table; the item records its bitmap resource id.
  void AppendPicture(const book::Book& book, int picture, bool inLine);
  void AppendPictureResource(int resourceId);
  // Controls (page controls append themselves right after they are created).
  void AppendControl(DisplayItemKind kind, int row) { AppendItem({kind, int16_t(row)}); }

private:
  void AppendItem(const DisplayItem& item);

  book::Reporter& reporter_;
  std::array<DisplayItem, kCapacity> items_{};
  int16_t count_ = 0;
  std::array<char, kPageBufferSize> pageBuffer_{};
  int used_ = 0;
  bool buildBold_ = false;
};

}  // namespace qf::display
