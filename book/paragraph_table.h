#pragma once
// One 12-byte entry per paragraph 1..250, telling which chunk holds its words and
// which index range of that chunk's word list they take.
#include <cstdint>

#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::book {

struct ParagraphEntry {
  int16_t chunk = -1;  // -1: the paragraph does not exist
  int32_t first = 0;
  int32_t end = 0;
};

class ParagraphTable {
public:
  ParagraphTable(ConstBytes image, uint32_t start) : image_(image), start_(start) {}

  // Numbers outside 1..250 have no entry: they read as a paragraph that does not exist.
  ParagraphEntry Entry(int number) const {
    if (number < 1 || number > layout::kParagraphCount) return {};
    size_t row = start_ + size_t(number - 1) * layout::kParagraphEntrySize;
    return {image_.I16(row + layout::kParagraphChunk), image_.I32(row + layout::kParagraphFirst),
            image_.I32(row + layout::kParagraphEnd)};
  }
  bool Exists(int number) const { return Entry(number).chunk != -1; }

private:
  ConstBytes image_;
  uint32_t start_;
};

}  // namespace qf::book
