// The book compiler on a fuzzed source folder. The input holds the folder's files, each
// after a line "=== NAME" (text before the first such line is paragraphs/2.qf). A book
// the compiler accepts must load, hold exactly the paragraphs it was given, assemble
// each of them without a limit message, and give every text or picture variable a
// floor inside its values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "book/paragraph_text.h"
#include "book/variables.h"
#include "fuzz/fuzz_support.h"
#include "tools/bookc/bookc.h"

namespace {

qf::bookc::BookSource SplitIntoFiles(std::string_view input) {
  constexpr std::string_view kMark = "=== ";
  qf::bookc::BookSource source;
  std::string name = "paragraphs/2.qf";
  std::string contents;
  size_t at = 0;
  while (at < input.size()) {
    const size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view line = input.substr(at, end - at);
    if (line.starts_with(kMark)) {
      source.files[name] += contents;
      name = std::string(line.substr(kMark.size()));
      contents.clear();
    } else {
      contents.append(line);
      if (end < input.size()) contents += '\n';
    }
    at = end + 1;
  }
  source.files[name] += contents;
  return source;
}

// The paragraph a file name gives (leading zeros allowed), or 0.
int ParagraphNumber(const std::string& name) {
  constexpr std::string_view kFolder = "paragraphs/", kSuffix = ".qf";
  if (!name.starts_with(kFolder) || !name.ends_with(kSuffix)) return 0;
  const std::string_view digits =
      std::string_view(name).substr(kFolder.size(), name.size() - kFolder.size() - kSuffix.size());
  if (digits.empty() || digits.size() > 6) return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

void CheckBook(const qf::bookc::BookSource& source, const qf::book::Book& book) {
  bool given[251] = {};
  for (const auto& [name, contents] : source.files) {
    const int n = ParagraphNumber(name);
    if (n >= 1 && n <= 250) given[n] = true;
  }
  qf::fuzz::CountingReporter reporter;
  qf::book::ParagraphTextBuffer text;
  for (int n = 1; n <= 250; ++n) {
    if (book.paragraphs().Exists(n) != given[n])
      qf::fuzz::Fail("a paragraph's existence differs from its source", std::to_string(n));
    if (given[n]) qf::book::AssembleParagraphText(book, n, text, reporter);
    if (reporter.count) qf::fuzz::Fail("an accepted paragraph reports on assembly", reporter.first);
  }
  for (int v = 0; v < book.variableCount(); ++v) {
    const uint8_t kind = qf::book::Kind(book, v);
    if (kind == qf::book::VarNumber) continue;
    const int count = qf::book::ValueCount(book, v), floor = qf::book::Minimum(book, v);
    if (floor < 0 || floor >= count)
      qf::fuzz::Fail("a variable's floor lies outside its values", std::to_string(v));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qf::bookc::BookSource source = SplitIntoFiles({reinterpret_cast<const char*>(data), size});
  const qf::bookc::CompileResult result = qf::bookc::CompileBook(source);
  if (!result.ok()) {
    if (!result.file.empty()) qf::fuzz::Fail("a rejected book still has a file");
    return 0;
  }
  std::string why;
  const auto book = qf::book::Book::FromFile(result.file, &why);
  if (!book) qf::fuzz::Fail("an accepted book does not load", why);
  CheckBook(source, *book);
  return 0;
}
