#pragma once
// Where the scanner's next mark (< > { }) lies at or after `from`; the text's end when there
// is none. Byte by byte, or sixteen bytes at a time with SSE2 and the last few byte by byte:
// bench/scan_paths_bench.cpp times the two, on the book's texts as the scanner takes them.
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qf::script {

inline constexpr std::array<bool, 256> kIsMark = [] {
  std::array<bool, 256> marks{};
  for (char mark : {'<', '>', '{', '}'}) marks[uint8_t(mark)] = true;
  return marks;
}();

inline size_t NextMarkPlain(std::string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && !kIsMark[uint8_t(text[i])]) ++i;
  return i;
}

#if defined(__SSE2__)
inline size_t NextMarkSse2(std::string_view text, size_t from) {
  size_t i = from;
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i angles =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')));
    const __m128i braces =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')));
    if (const unsigned marks = unsigned(_mm_movemask_epi8(_mm_or_si128(angles, braces))))
      return i + size_t(std::countr_zero(marks));
  }
  return NextMarkPlain(text, i);
}
#endif

}  // namespace qf::script
