#pragma once
// The items placed on the current line, waiting until the line ends to be aligned and
// drawn. A line is rarely more than a few items, but a row of small in-line pictures
// with blanks between them (a record of guesses) easily holds more than ten, so both
// stores are sized for a whole line of such items; when even they are full, the layout
// ends the line early instead of writing past them.
#include <array>
#include <cstdint>
#include <string_view>

namespace qf::display {

struct LineItem {
  int32_t kind = 0;   // a DisplayItemKind: Text, BoldOn, BoldOff, Tab, Picture, EditBox, Button
  int32_t index = 0;  // Text: characters; Picture: bitmap resource id; controls: table row
  int32_t width = 0;  // pixels the item takes on the line
  const char* text = nullptr;  // Text only: NUL-terminated, inside the LineTextStore
};

class LineBuffer {
public:
  static constexpr int kCapacity = 64;

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ >= kCapacity; }
  const LineItem& operator[](int i) const { return items_[size_t(i)]; }
  // False, and nothing stored, when the buffer is full.
  bool Append(const LineItem& item);
  void Clear() { count_ = 0; }
  // Sum of the items' widths.
  int32_t Width() const;

private:
  std::array<LineItem, kCapacity> items_{};
  int16_t count_ = 0;
};

class LineTextStore {
public:
  static constexpr int kCapacity = 512;

  int used() const { return used_; }
  // How many characters a new text may have and still fit with its NUL.
  int Room() const { return kCapacity - used_ - 1; }
  // Copies the text with a NUL behind it; null, and nothing stored, when it does not fit.
  const char* Store(std::string_view text);
  void Clear() { used_ = 0; }

private:
  std::array<char, kCapacity> bytes_{};
  int16_t used_ = 0;
};

}  // namespace qf::display
