#pragma once
// Searches for a byte eight bytes at a time, for the page build's hot loops: what they look
// for is usually a few bytes away, nearer than a library search call pays off.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qf::book {

static_assert(std::endian::native == std::endian::little);

// A byte of 0x80 where `eight` holds `c`, and possibly at some bytes above such a one,
// never below: the lowest one marks the first match.
inline uint64_t ByteMatches(uint64_t eight, char c) {
  const uint64_t x = eight ^ (0x0101010101010101u * uint8_t(c));
  return (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
}

// The byte index of the lowest match, 8 when there is none.
inline size_t FirstMatch(uint64_t matches) { return size_t(std::countr_zero(matches) / 8); }

inline uint64_t EightBytes(const char* at) {
  uint64_t eight;
  std::memcpy(&eight, at, 8);
  return eight;
}

// Where `c` next occurs at or after `from`; the text's size when it does not.
inline size_t FindBytePlain(std::string_view text, size_t from, char c) {
  size_t i = from;
  while (i < text.size() && text[i] != c) ++i;
  return i;
}

// The same, eight bytes at a time: bench/scan_paths_bench.cpp times the two.
inline size_t FindByteWords(std::string_view text, size_t from, char c) {
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8)
    if (const uint64_t matches = ByteMatches(EightBytes(text.data() + i), c)) return i + FirstMatch(matches);
  while (i < text.size() && text[i] != c) ++i;
  return i;
}

// The way the page build takes: the one bench/scan_paths_bench.cpp shows faster.
inline size_t FindByte(std::string_view text, size_t from, char c) { return FindByteWords(text, from, c); }

}  // namespace qf::book
