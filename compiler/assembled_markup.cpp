/*
 * Joins a paragraph's words into one text, each word followed by a blank. Alongside it, it builds
 * a list of markup spans, one per character, and an index of line starts. Any position in the
 * joined text can then be turned into a 1-based line and column, or into a quote from the markup.
 */
#include "compiler/assembled_markup.h"

#include <algorithm>

namespace qf::compiler {

AssembledMarkup::AssembledMarkup(const ParagraphWords& paragraph) : markup_(paragraph.markup) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < markup_.size(); ++i)
    if (markup_[i] == '\n') lineStarts_.push_back(i + 1);
  for (size_t w = 0; w < paragraph.words.size(); ++w) {
    text_ += paragraph.words[w];
    sources_.insert(sources_.end(), paragraph.sources[w].begin(), paragraph.sources[w].end());
    uint32_t after = sources_.empty() ? 0 : sources_.back().end;
    text_ += ' ';
    // The joining blank gets an empty span at the end of the word's markup, so it points just
    // after the word.
    sources_.push_back({after, after});
  }
}

Place AssembledMarkup::PlaceAt(size_t index) const {
  if (sources_.empty()) return {};
  size_t offset = sources_[std::min(index, sources_.size() - 1)].begin;
  auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - 1;
  return {int(line - lineStarts_.begin()) + 1, int(offset - *line) + 1};
}

std::string AssembledMarkup::Quote(size_t begin, size_t end) const {
  end = std::min(end, sources_.size());
  if (begin >= end) return "";
  uint32_t from = sources_[begin].begin, to = from;
  for (size_t i = begin; i < end; ++i) to = std::max(to, sources_[i].end);
  std::string quoted;
  for (char c : markup_.substr(from, to - from)) {
    bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!space) quoted += c;
    else if (!quoted.empty() && quoted.back() != ' ') quoted += ' ';
  }
  while (!quoted.empty() && quoted.back() == ' ') quoted.pop_back();
  return Shown(quoted);
}

}  // namespace qf::compiler
