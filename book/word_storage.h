#pragma once
// The compressed paragraph text: per chunk a pool of distinct NUL-terminated words and
// a list of 16-bit pool offsets, one per word occurrence.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "book/byte_scan.h"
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
  // length; a word longer than `room` returns room + 1 and is not all copied.
  size_t CopyWord(uint16_t offset, char* out, size_t room) const { return CopyWordSixteen(offset, out, room); }

  // The same, byte by byte: bench/scan_paths_bench.cpp times the two.
  size_t CopyWordPlain(uint16_t offset, char* out, size_t room) const {
    const std::string_view word = Located(offset);
    return CopyBytes(word.data(), word.size(), 0, out, room);
  }

  // The same, sixteen bytes moved at once and the NUL found among them without a branch:
  // nearly all words are shorter than sixteen letters.
  size_t CopyWordSixteen(uint16_t offset, char* out, size_t room) const {
    const std::string_view located = Located(offset);
    const char* word = located.data();
    const size_t most = located.size();
    size_t n = 0;
    for (; n + 16 <= most && n + 16 <= room; n += 16) {
      const uint64_t low = EightBytes(word + n), high = EightBytes(word + n + 8);
      std::memcpy(out + n, &low, 8);
      std::memcpy(out + n + 8, &high, 8);
      // No NUL in the low eight counts 8 there and goes on into the high eight.
      const uint64_t lowNuls = ByteMatches(low, '\0');
      const size_t nul = lowNuls ? FirstMatch(lowNuls) : 8 + FirstMatch(ByteMatches(high, '\0'));
      if (nul < 16) return n + nul;
    }
    return CopyBytes(word, most, n, out, room);
  }

private:
  // The word's first byte and every byte to the image's end (a word that runs off the end
  // stops there); nothing for a pool that is not there or an offset outside the image.
  std::string_view Located(uint16_t offset) const {
    const size_t at = size_t(start_) + offset;
    if (start_ == 0 || at >= image_.size()) return {};
    return {reinterpret_cast<const char*>(image_.data() + at), image_.size() - at};
  }

  // Copies on from `n` up to the NUL or `most`; room + 1 when the word needs more room.
  static size_t CopyBytes(const char* word, size_t most, size_t n, char* out, size_t room) {
    for (; n < most && word[n] != '\0'; ++n) {
      if (n == room) return room + 1;
      out[n] = word[n];
    }
    return n;
  }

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
