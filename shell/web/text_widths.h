#pragma once
// Widths of texts in the page fonts, asked of the browser once per font size and kept:
// the layout measures the same words at every pass and every page turn, and a question
// to the page costs a copy of the text into a JavaScript string. An open-addressing table
// over one arena of the texts' bytes; its room is taken once, at the first text, and a
// text that finds no room is asked each time until the fonts change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace qf::shell::web {

class TextWidths {
public:
  static constexpr size_t kLongestText = 64;  // longer ones are asked every time

  double Width(platform::PageFont font, std::string_view text);
  int LineHeight(platform::PageFont font);
  // The page fonts changed size: nothing measured before holds.
  void Forget();

private:
  static constexpr size_t kSlots = 16384;  // a power of two, twice the texts kept
  static constexpr size_t kMostTexts = kSlots / 2;
  static constexpr size_t kArenaBytes = 256 * 1024;
  struct Entry {
    uint32_t offset = 0;  // in the arena
    uint16_t length = 0;
    uint8_t font = 0;
    bool used = false;
    double width = 0;
  };
  Entry* Slot(uint8_t font, std::string_view text);

  std::unique_ptr<Entry[]> slots_;
  std::unique_ptr<char[]> arena_;
  size_t arenaUsed_ = 0;
  size_t count_ = 0;
  int lineHeights_[3] = {0, 0, 0};
};

}  // namespace qf::shell::web
