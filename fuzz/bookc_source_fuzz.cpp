// The book compiler on a fuzzed source folder. The input holds the folder's files, each
// after a line "=== NAME" (text before the first such line is paragraphs/2.qf); the
// embedded book's tables stand for every table the input leaves out, so that a small
// book of a paragraph or two is compiled per input. A book the compiler accepts must
// load, hold exactly the paragraphs it was given, assemble each of them without a limit
// message, and give every text or picture variable a floor inside its values. And the
// named forms must mean their numbers: the source with every %{Name} and @N written as
// its number is accepted exactly when the named one is, to the same bytes; a form that
// names nothing or runs into the character after it refuses the book.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "book/paragraph_text.h"
#include "book/variables.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/named_twin.h"
#include "compiler/compiler.h"
#include "compiler/diagnostics.h"
#include "compiler/variable_table.h"

namespace {

// The embedded book's table files, as text and read once.
const qf::compiler::BookSource& EmbeddedTables() {
  static const qf::compiler::BookSource tables = [] {
    std::vector<std::string> problems;
    qf::compiler::BookSource source = qf::compiler::ReadBookSource(QF_BOOK_SOURCE_FOLDER, &problems);
    if (!problems.empty()) qf::fuzz::Fail("the embedded book's source does not read", problems.front());
    std::erase_if(source.files, [](const auto& file) { return file.first.starts_with("paragraphs/"); });
    return source;
  }();
  return tables;
}

const qf::compiler::CompileOptions& Options() {
  static const qf::compiler::PreparedTablesPtr tables = [] {
    std::vector<std::string> errors;
    qf::compiler::PreparedTablesPtr ready = qf::compiler::PrepareTables(EmbeddedTables(), &errors);
    if (!ready) qf::fuzz::Fail("the embedded book's tables do not read", errors.front());
    return ready;
  }();
  static const qf::compiler::CompileOptions options{.tables = tables.get()};
  return options;
}

qf::compiler::BookSource SplitIntoFiles(std::string_view input) {
  constexpr std::string_view kMark = "=== ";
  qf::compiler::BookSource source;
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

using Names = qf::fuzz::NamedTwin::Names;

Names NamesOf(std::string_view table) {
  qf::compiler::Diagnostics ignored;
  const std::vector<qf::compiler::VariableSpec> variables = qf::compiler::ReadVariables("variables.txt", table, ignored);
  Names names;
  for (size_t v = 0; v < variables.size(); ++v)
    if (!variables[v].name.empty()) names[variables[v].name].push_back(int(v));
  return names;
}

void CheckTwin(const qf::compiler::BookSource& source, const qf::compiler::CompileResult& named) {
  // The variables' names as the input's table, or else the embedded one, gives them.
  static const Names embedded = NamesOf(EmbeddedTables().files.at("variables.txt"));
  const auto table = source.files.find("variables.txt");
  const Names own = table == source.files.end() ? Names() : NamesOf(table->second);
  const std::optional<qf::compiler::BookSource> twin =
      qf::fuzz::NamedTwin(table == source.files.end() ? embedded : own).Of(source);
  if (!twin) {
    if (named.ok()) qf::fuzz::Fail("a named form that names nothing, or runs into what follows, is accepted");
    return;
  }
  if (twin->files == source.files) return;
  const qf::compiler::CompileResult numbers = qf::compiler::CompileBook(*twin, Options());
  if (numbers.ok() != named.ok())
    qf::fuzz::Fail(named.ok() ? "the named source is accepted, its all-numbers twin refused"
                              : "the all-numbers twin is accepted, the named source refused",
                   named.ok() ? (numbers.errors.empty() ? "" : numbers.errors.front())
                              : named.errors.front());
  if (numbers.file != named.file) qf::fuzz::Fail("the named source and its all-numbers twin compile to other bytes");
}

// The paragraph a file name gives, or 0. Any number of leading zeros is allowed, so the
// digits' count says nothing: the number stops growing once it is past every paragraph.
int ParagraphNumber(const std::string& name) {
  constexpr std::string_view kFolder = "paragraphs/", kSuffix = ".qf";
  if (!name.starts_with(kFolder) || !name.ends_with(kSuffix)) return 0;
  const std::string_view digits =
      std::string_view(name).substr(kFolder.size(), name.size() - kFolder.size() - kSuffix.size());
  if (digits.empty()) return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = std::min(number * 10 + (c - '0'), 1000);
  }
  return number;
}

void CheckBook(const qf::compiler::BookSource& source, const qf::book::Book& book) {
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
  const qf::compiler::BookSource source = SplitIntoFiles({reinterpret_cast<const char*>(data), size});
  const qf::compiler::CompileResult result = qf::compiler::CompileBook(source, Options());
  CheckTwin(source, result);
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
