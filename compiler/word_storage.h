#pragma once
// Gives every paragraph a chunk and stores its words there: each chunk's pool holds its
// distinct words in order of first use, its list one pool offset per word.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "book/image_layout.h"
#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

inline constexpr size_t kPoolLimit = 65536;  // a pool, padding included, stays below this

struct ChunkWords {
  std::string pool;  // NUL-terminated words, not yet padded
  std::vector<uint16_t> list;
};

struct ParagraphPlace {
  int16_t chunk = -1;
  int32_t first = 0;
  int32_t end = 0;
};

struct WordStorage {
  std::array<ChunkWords, book::layout::kChunkCount> chunks;
  std::array<ParagraphPlace, book::layout::kParagraphCount> paragraphs;  // paragraph n at n - 1
};

// Paragraphs that chunks.txt lists go first, in its order; the others follow in number
// order in chunk 0 until its pool would reach the limit, then in chunk 1.
WordStorage StoreWords(const std::map<int, ParagraphWords>& paragraphs, const ChunkPlan& plan,
                       std::string_view planFile, Diagnostics& diagnostics);

}  // namespace qf::compiler
