#pragma once
// The compressed paragraph text: per chunk a pool of distinct NUL-terminated words and
// a list of 16-bit pool offsets, one per word occurrence.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "book/bytes.h"

namespace qf::book {

class WordPool {
public:
  WordPool(ConstBytes image, uint32_t start) : image_(image), start_(start) {}
  // The word starting at `offset`; empty for a pool that is not there.
  std::string_view Word(uint16_t offset) const {
    return start_ == 0 ? std::string_view() : image_.Text(size_t(start_) + offset);
  }

  // Copies the word at `offset` into `out`, at most `room` characters, and returns its
  // length; a word longer than `room` returns room + 1 and is not all copied. Most words
  // are shorter than eight letters: eight bytes are moved at once and the NUL found among
  // them, instead of a search for the end and then a copy.
  size_t CopyWord(uint16_t offset, char* out, size_t room) const {
    static_assert(std::endian::native == std::endian::little);
    if (start_ == 0) return 0;
    const size_t at = size_t(start_) + offset;
    if (at >= image_.size()) return 0;
    const char* word = reinterpret_cast<const char*>(image_.data() + at);
    const size_t most = image_.size() - at;  // a word that runs off the end stops there
    size_t n = 0;
    for (; n + 8 <= most && n + 8 <= room; n += 8) {
      uint64_t eight;
      std::memcpy(&eight, word + n, 8);
      std::memcpy(out + n, &eight, 8);
      const uint64_t zeros = (eight - 0x0101010101010101u) & ~eight & 0x8080808080808080u;
      if (zeros) return n + size_t(std::countr_zero(zeros) / 8);
    }
    for (; n < most && word[n] != '\0'; ++n) {
      if (n == room) return room + 1;
      out[n] = word[n];
    }
    return n;
  }

private:
  ConstBytes image_;
  uint32_t start_;
};

class WordList {
public:
  WordList(ConstBytes image, uint32_t start) : image_(image), start_(start) {}
  bool Has(int32_t index) const {
    return start_ != 0 && index >= 0 && image_.Contains(size_t(start_) + size_t(index) * 2, 2);
  }
  uint16_t Offset(int32_t index) const { return Has(index) ? image_.U16(size_t(start_) + size_t(index) * 2) : 0; }
  // The raw little-endian offsets of words first .. end - 1, cut where the image ends:
  // checked once for a whole paragraph rather than once per word.
  std::span<const uint8_t> Offsets(int32_t first, int32_t end) const {
    if (start_ == 0 || first < 0 || end <= first) return {};
    const size_t from = size_t(start_) + size_t(first) * 2;
    if (from >= image_.size()) return {};
    const size_t bytes = std::min(size_t(end - first) * 2, (image_.size() - from) / 2 * 2);
    return {image_.data() + from, bytes};
  }

private:
  ConstBytes image_;
  uint32_t start_;
};

}  // namespace qf::book
