/*
 * Finds and adds words through SlotOf, which probes linearly from the low bits of the word's hash.
 * It passes any entry whose stored 16-bit tag or length differs before comparing bytes. Add copies
 * the word into the arena and writes its number plus one into the slot found. The probe loop has
 * no exit other than a match or an empty slot. There is always an empty one, because at most
 * kMostWords entries sit in twice as many slots.
 */
#include "shell/qt/word_index.h"

#include <cstring>
#include <functional>

namespace qf::shell::qt {
namespace {

// Keeps the top 16 bits of the hash; on a 64-bit size_t that is a shift by 48. The slot index uses
// the low bits instead, so the tag still separates words that start at the same slot.
uint16_t Tag(size_t hash) { return uint16_t(hash >> (sizeof(size_t) * 8 - 16)); }

}  // namespace

// The slot that holds the word, or the empty one where it would go.
size_t WordIndex::SlotOf(std::string_view word, size_t hash) const {
  const uint16_t tag = Tag(hash);
  // The mask wraps the probe: with 16384 slots, slot 16383 is followed by slot 0.
  for (size_t slot = hash & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
    const uint16_t number = slots_[slot];
    if (number == 0) return slot;
    const Key& key = keys_[number - 1];
    if (key.hash == tag && key.length == word.size() && std::memcmp(&bytes_[key.offset], word.data(), word.size()) == 0)
      return slot;
  }
}

uint32_t WordIndex::Find(std::string_view word) const {
  // An empty index may not have allocated slots_ yet, so it is never probed.
  if (count_ == 0) return kNone;
  const uint16_t number = slots_[SlotOf(word, std::hash<std::string_view>{}(word))];
  return number == 0 ? kNone : uint32_t(number - 1);
}

uint32_t WordIndex::Add(std::string_view word) {
  // Refused before anything is allocated or written, so a failed Add leaves the index unchanged.
  if (word.size() > kLongestWord || count_ >= kMostWords || used_ + word.size() > kMostBytes) return kNone;
  if (!slots_) {
    slots_ = std::make_unique<uint16_t[]>(kSlots);
    keys_ = std::make_unique_for_overwrite<Key[]>(kMostWords);
    bytes_ = std::make_unique_for_overwrite<char[]>(kMostBytes);
  }
  const size_t hash = std::hash<std::string_view>{}(word);
  const size_t slot = SlotOf(word, hash);
  // A word already present is refused rather than numbered twice.
  if (slots_[slot] != 0) return kNone;  // there already: not the caller's case
  if (!word.empty()) std::memcpy(&bytes_[used_], word.data(), word.size());
  keys_[count_] = {uint32_t(used_), uint16_t(word.size()), Tag(hash)};
  used_ += word.size();
  slots_[slot] = uint16_t(++count_);
  return uint32_t(count_ - 1);
}

void WordIndex::Clear() {
  // Only the slots need zeroing; keys_ and bytes_ are overwritten as words are added again.
  if (slots_ && count_ > 0) std::memset(slots_.get(), 0, kSlots * sizeof slots_[0]);
  count_ = 0;
  used_ = 0;
}

}  // namespace qf::shell::qt
