#pragma once
// Words looked up by their bytes, numbered in the order they were added: an open-addressing
// table of 16-bit numbers over one arena of the words' bytes. Its room is taken once, at
// the first word; after that nothing is allocated. Bounded: a word that does not fit is
// refused, and the owner starts again with Clear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qf::shell::qt {

class WordIndex {
public:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr size_t kMostWords = 8192;
  static constexpr size_t kMostBytes = 96 * 1024;
  static constexpr size_t kLongestWord = 255;

  // The word's number, or kNone.
  uint32_t Find(std::string_view word) const;
  // Adds a word not there yet and returns its number (the count before it), or kNone when
  // it does not fit.
  uint32_t Add(std::string_view word);
  void Clear();
  size_t size() const { return count_; }

private:
  // Twice the words, so that a look-up meets few others; a power of two.
  static constexpr size_t kSlots = kMostWords * 2;
  struct Key {
    uint32_t offset;  // in bytes_
    uint16_t length;
    uint16_t hash;  // the top of the word's hash, to pass most others without a compare
  };
  size_t SlotOf(std::string_view word, size_t hash) const;

  std::unique_ptr<uint16_t[]> slots_;  // a word's number + 1; 0 for an empty slot
  std::unique_ptr<Key[]> keys_;
  std::unique_ptr<char[]> bytes_;
  size_t count_ = 0;
  size_t used_ = 0;  // of bytes_
};

}  // namespace qf::shell::qt
