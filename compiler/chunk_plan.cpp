/*
 * Parses chunks.txt into a ChunkPlan. Each line "chunk N: p p ..." appends its paragraph numbers,
 * in order, to chunk N's list, along with the line number. A badly formed line is skipped whole. A
 * number out of range, or a paragraph already placed, is skipped alone, and the rest of its line
 * is still read.
 */
#include "compiler/chunk_plan.h"

#include <map>
#include <string>

#include "book/image_layout.h"
#include "compiler/table_lines.h"

namespace qf::compiler {

ChunkPlan ReadChunkPlan(std::string_view file, std::string_view contents,
                        Diagnostics& diagnostics) {
  ChunkPlan plan;
  // Shared across both chunks, so a paragraph listed in chunk 0 and again in chunk 1 is refused
  // with the first line it was placed on.
  std::map<int64_t, int> listedOn;  // paragraph -> line
  for (const TableLine& line : ReadTableLines(file, contents, diagnostics)) {
    const auto& t = line.tokens;
    // t[1] is the chunk number, and t[2] must be an unquoted ":" token. For example, "chunk 1: 12
    // 40" adds 12 and then 40 to listed[1].
    if (t.size() < 3 || t[0].quoted || t[0].text != "chunk" || t[2].quoted || t[2].text != ":") {
      diagnostics.Error(file, line.at(), "expected 'chunk 0: <paragraph numbers>' or 'chunk 1: ...'");
      continue;
    }
    auto chunk = ParseInteger(t[1], 0, book::layout::kChunkCount - 1, "the chunk", file,
                              line.line, diagnostics);
    if (!chunk) continue;
    for (size_t i = 3; i < t.size(); ++i) {
      auto p = ParseInteger(t[i], 1, book::layout::kParagraphCount, "a paragraph number", file,
                            line.line, diagnostics);
      if (!p) continue;
      if (auto first = listedOn.find(*p); first != listedOn.end()) {
        diagnostics.Error(file, line.at(i), "paragraph " + std::to_string(*p) +
                                               " is already placed on line " +
                                               std::to_string(first->second));
        continue;
      }
      listedOn[*p] = line.line;
      plan.listed[size_t(*chunk)].push_back({int(*p), line.line});
    }
  }
  return plan;
}

}  // namespace qf::compiler
