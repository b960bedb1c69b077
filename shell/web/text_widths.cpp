#include "shell/web/text_widths.h"

#include <algorithm>
#include <cstring>

#include "shell/web/browser.h"

namespace qf::shell::web {
namespace {

// FNV-1a over the font and the text's bytes.
size_t Hash(uint8_t font, std::string_view text) {
  uint32_t hash = (2166136261u ^ font) * 16777619u;
  for (char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
  return hash;
}

}  // namespace

// The slot that holds the text, or the empty one where it would go; null when the table
// is full and the text not in it.
TextWidths::Entry* TextWidths::Slot(uint8_t font, std::string_view text) {
  for (size_t at = Hash(font, text) & (kSlots - 1), tried = 0; tried < kSlots; at = (at + 1) & (kSlots - 1), ++tried) {
    Entry& entry = slots_[at];
    if (!entry.used) return &entry;
    if (entry.font == font && entry.length == text.size() &&
        std::memcmp(arena_.get() + entry.offset, text.data(), text.size()) == 0)
      return &entry;
  }
  return nullptr;
}

double TextWidths::Width(platform::PageFont font, std::string_view text) {
  const uint8_t face = uint8_t(font);
  if (text.size() > kLongestText) return qf_text_width(face, text.data(), int(text.size()));
  if (!slots_) {
    slots_ = std::make_unique<Entry[]>(kSlots);
    arena_.reset(new char[kArenaBytes]);  // written before it is read
  }
  Entry* entry = Slot(face, text);
  if (entry && entry->used) return entry->width;
  const double width = qf_text_width(face, text.data(), int(text.size()));
  if (entry && count_ < kMostTexts && arenaUsed_ + text.size() <= kArenaBytes) {
    std::memcpy(arena_.get() + arenaUsed_, text.data(), text.size());
    *entry = {uint32_t(arenaUsed_), uint16_t(text.size()), face, true, width};
    arenaUsed_ += text.size();
    ++count_;
  }
  return width;
}

int TextWidths::LineHeight(platform::PageFont font) {
  int& height = lineHeights_[size_t(font) % 3];
  if (height == 0) height = qf_line_height(int(font));
  return height;
}

void TextWidths::Forget() {
  if (slots_) std::fill_n(slots_.get(), kSlots, Entry{});
  arenaUsed_ = count_ = 0;
  lineHeights_[0] = lineHeights_[1] = 0;  // the window's font stays as it was
}

}  // namespace qf::shell::web
