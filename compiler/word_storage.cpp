/*
 * Lays out the paragraphs' words in two chunks. Each chunk holds a pool of distinct NUL-terminated
 * words and a list of pool offsets. StoreWords first places the paragraphs the plan lists, in the
 * chunk the plan names. It then fills the remaining paragraphs, in number order, into chunk 0
 * until one no longer fits, and into chunk 1 after that. A paragraph's place is its chunk and its
 * range of list entries, and broken paragraphs get no place.
 */
#include "compiler/word_storage.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compiler/byte_writer.h"

namespace qf::compiler {
namespace {

class ChunkBuilder {
public:
  explicit ChunkBuilder(ChunkWords& out) : out_(out) {}

  // The pool's padded size once `words` are stored too.
  size_t PoolSizeWith(const std::vector<std::string>& words) const {
    // Counts only words not yet pooled, and a word repeated within words only once, so the size
    // matches what Add would append.
    size_t size = out_.pool.size();
    std::unordered_set<std::string_view> fresh;
    for (const std::string& w : words)
      if (!offsets_.contains(w) && fresh.insert(w).second) size += w.size() + 1;
    return PaddedTo4(size);
  }

  ParagraphPlace Add(int chunk, const std::vector<std::string>& words) {
    // An empty paragraph takes no list entries, so its first and end are 0.
    if (words.empty()) return {int16_t(chunk), 0, 0};
    auto first = int32_t(out_.list.size());
    for (const std::string& w : words) {
      // Offsets fit in uint16_t only because callers keep each pool below kPoolLimit before
      // calling Add.
      auto [it, fresh] = offsets_.try_emplace(w, uint16_t(out_.pool.size()));
      if (fresh) {
        out_.pool += w;
        out_.pool += '\0';
      }
      out_.list.push_back(it->second);
    }
    // The place is the half-open range [first, end) of list: two words added when list holds 5
    // entries give {chunk, 5, 7}.
    return {int16_t(chunk), first, int32_t(out_.list.size())};
  }

private:
  ChunkWords& out_;
  std::unordered_map<std::string, uint16_t> offsets_;
};

std::string PoolTooBig(int chunk, size_t size) {
  return "the word pool of chunk " + std::to_string(chunk) + " would reach " +
         Grouped((long long)size) + " bytes; a pool must stay below " + Grouped(kPoolLimit);
}

}  // namespace

WordStorage StoreWords(const std::map<int, ParagraphWords>& paragraphs, const ChunkPlan& plan,
                       std::string_view planFile, Diagnostics& diagnostics) {
  WordStorage storage;
  std::array<ChunkBuilder, 2> chunks{ChunkBuilder(storage.chunks[0]),
                                     ChunkBuilder(storage.chunks[1])};
  std::set<int> placed;
  for (int c = 0; c < 2; ++c) {
    for (const ChunkPlan::Placed& listed : plan.listed[size_t(c)]) {
      placed.insert(listed.paragraph);
      auto it = paragraphs.find(listed.paragraph);
      if (it == paragraphs.end()) {
        diagnostics.Error(planFile, {listed.line, 1}, "paragraph " + std::to_string(listed.paragraph) +
                                                     " has no source file to place");
        continue;
      }
      // Broken paragraphs are skipped without a message, since their errors were already reported
      // when they were read.
      if (it->second.broken) continue;
      size_t size = chunks[size_t(c)].PoolSizeWith(it->second.words);
      if (size >= kPoolLimit) {
        diagnostics.Error(planFile, {listed.line, 1}, "placing paragraph " +
                                                     std::to_string(listed.paragraph) + ": " +
                                                     PoolTooBig(c, size));
        continue;
      }
      // Paragraph n takes index n - 1.
      storage.paragraphs[size_t(listed.paragraph - 1)] = chunks[size_t(c)].Add(c, it->second.words);
    }
  }
  int target = 0;
  for (const auto& [number, paragraph] : paragraphs) {
    if (placed.contains(number) || paragraph.broken) continue;
    // Once a paragraph does not fit in chunk 0, the target stays at 1. Later, smaller paragraphs
    // are not tried in chunk 0 again.
    if (target == 0 && chunks[0].PoolSizeWith(paragraph.words) >= kPoolLimit) target = 1;
    size_t size = chunks[size_t(target)].PoolSizeWith(paragraph.words);
    if (size >= kPoolLimit) {
      diagnostics.Error(paragraph.file, {}, "no room for paragraph " + std::to_string(number) +
                                               " in either chunk: " + PoolTooBig(target, size));
      continue;
    }
    storage.paragraphs[size_t(number - 1)] = chunks[size_t(target)].Add(target, paragraph.words);
  }
  return storage;
}

}  // namespace qf::compiler
