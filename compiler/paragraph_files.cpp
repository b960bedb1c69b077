/*
 * Turns the source's paragraphs/ files into numbered paragraph words. Each file's name is parsed
 * into a number and range-checked. A number given twice keeps its first file, and each accepted
 * file's markup is cut into words and measured. Any error added while cutting or measuring marks
 * the paragraph broken, but it is still stored so that later steps can see and skip it.
 */
#include "compiler/paragraph_files.h"

#include <string>
#include <string_view>

#include "book/image_layout.h"
#include "compiler/compiler.h"
#include "compiler/markup_words.h"

namespace qf::compiler {
namespace {

constexpr std::string_view kFolder = "paragraphs/";
constexpr std::string_view kSuffix = ".qf";

// The number a paragraph file's name gives, or 0 when the name is no number; numbers too
// long to matter come back as a value above 250.
int NumberOfFile(std::string_view name) {
  // Only called after IsParagraphFileName has checked the folder, the suffix and a non-empty
  // middle, so the subtraction cannot underflow. For paragraphs/0243.qf the stem is 0243.
  std::string_view stem = name.substr(kFolder.size(), name.size() - kFolder.size() - kSuffix.size());
  if (stem.empty()) return 0;
  int number = 0;
  for (char c : stem) {
    if (c < '0' || c > '9') return 0;
    // Capping at 100000 keeps the running value from overflowing an int, and any capped number
    // still fails the range check in ReadParagraphs.
    number = std::min(number * 10 + (c - '0'), 100000);
  }
  // An all-zero stem such as 000 gives -1, not 0, so it is reported as out of range and not as a
  // badly named file.
  return number == 0 ? -1 : number;
}

size_t AssembledLength(const std::vector<std::string>& words) {
  size_t length = 0;
  // Each word counts its size plus one, so the words "ab" and "c" assemble to 5.
  for (const std::string& w : words) length += w.size() + 1;
  return length;
}

}  // namespace

bool IsParagraphFileName(const std::string& name) {
  return name.size() > kFolder.size() + kSuffix.size() && name.starts_with(kFolder) &&
         name.ends_with(kSuffix);
}

std::map<int, ParagraphWords> ReadParagraphs(const BookSource& source, const MarkupNames& names,
                                             Diagnostics& diagnostics) {
  std::map<int, ParagraphWords> paragraphs;
  for (const auto& [name, markup] : source.files) {
    if (!name.starts_with(kFolder)) continue;
    int number = IsParagraphFileName(name) ? NumberOfFile(name) : 0;
    if (number == 0) {
      diagnostics.Error(name, {}, "a paragraph file is named by its number, like paragraphs/243.qf");
      continue;
    }
    if (number < 1 || number > book::layout::kParagraphCount) {
      diagnostics.Error(name, {}, "paragraph numbers run from 1 to 250");
      continue;
    }
    if (auto first = paragraphs.find(number); first != paragraphs.end()) {
      diagnostics.Error(name, {}, "paragraph " + std::to_string(number) + " is also given by " +
                                     first->second.file);
      continue;
    }
    // Comparing the error count before and after tells whether this paragraph added any error,
    // whatever earlier files reported.
    size_t errorsBefore = diagnostics.count();
    MarkupWords cut = CutMarkup(name, markup, names, diagnostics);
    ParagraphWords paragraph{number, name, std::move(cut.words), false, markup,
                             std::move(cut.sources)};
    size_t length = AssembledLength(paragraph.words);
    if (length > kMaxAssembledLength)
      diagnostics.Error(name, {}, "paragraph " + std::to_string(number) + " assembles to " +
                                     Grouped((long long)length) + " characters, more than " +
                                     Grouped(kMaxAssembledLength));
    // A paragraph is broken if its cut or its length check added an error.
    paragraph.broken = diagnostics.count() != errorsBefore;
    paragraphs.emplace(number, std::move(paragraph));
  }
  return paragraphs;
}

}  // namespace qf::compiler
