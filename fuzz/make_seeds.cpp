// fuzz_seeds BOOK_SOURCE_FOLDER MARKUP_CASES_FOLDER OUT_FOLDER: writes seed inputs for
// every fuzz target into OUT_FOLDER/<target>/, taken from the embedded book: its paragraph
// texts as the scanner sees them, the conditions of its if commands, state files left by
// short readings (and short, long and unmarked variants), and its paragraph files as
// small books, as source and compiled a few paragraphs a book; and the markup cases'
// small books, compiled. Merge them into fuzz/corpus with the fuzzers' -merge=1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "book/paragraph_text.h"
#include "book/state_block.h"
#include "fuzz/fuzz_support.h"
#include "compiler/compiler.h"
#include "tests/markup/markup_case.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void ParagraphsAndConditions(const fs::path& out) {
  const qf::book::Book& book = qf::fuzz::EmbeddedBook();
  qf::fuzz::CountingReporter reporter;
  qf::book::ParagraphTextBuffer text;
  for (int n = 1; n <= 250; ++n) {
    if (!book.paragraphs().Exists(n)) continue;
    qf::book::AssembleParagraphText(book, n, text, reporter);
    const std::string name = "book-" + std::to_string(n);
    Write(out / "paragraph" / name, text.view());
    int k = 0;
    for (size_t at = text.view().find("<O"); at != std::string_view::npos; at = text.view().find("<O", at + 1)) {
      const size_t end = text.view().find('>', at);
      if (end == std::string_view::npos) break;
      Write(out / "condition" / (name + "-" + std::to_string(k++)), text.view().substr(at + 2, end - at - 2));
    }
  }
}

// A reading of `steps` random presses from a first start, saved as the reader saves it.
std::vector<uint8_t> PlayedStateFile(int steps, unsigned seed) {
  qf::test::MemoryStateFile file;
  qf::drive::DriveSession session(qf::fuzz::EmbeddedBook(), file);
  std::string out;
  session.Open(out);
  std::mt19937 rng(seed);
  session.Run("seed " + std::to_string(seed), out);
  for (const char* start : {"tick", "tick", "toolbar Next"}) session.Run(start, out);
  for (int i = 0; i < steps; ++i) {
    const int buttons = session.reader().page().tables().buttons.count();
    if (buttons == 0) break;
    session.Run("press " + std::to_string(rng() % unsigned(buttons)), out);
  }
  session.Run("quit", out);
  return file.contents;
}

void StateFiles(const fs::path& out) {
  const fs::path folder = out / "state_block";
  auto bytes = [](const std::vector<uint8_t>& v) {
    return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
  };
  const std::vector<uint8_t> fresh = PlayedStateFile(0, 1);
  Write(folder / "first-start", bytes(fresh));
  for (unsigned seed : {2u, 3u, 4u}) {
    const std::vector<uint8_t> played = PlayedStateFile(40, seed);
    Write(folder / ("played-" + std::to_string(seed)), bytes(played));
    if (seed != 2) continue;
    Write(folder / "short", bytes(played).substr(0, 100));
    Write(folder / "long", std::string(bytes(played)) + std::string(64, '\x5a'));
    std::vector<uint8_t> unmarked = played;
    unmarked[qf::book::StateBlock::kMarker] = 194;
    Write(folder / "unmarked", bytes(unmarked));
  }
}

// Without its comment lines: the seeds stay small.
std::string WithoutComments(std::string_view table) {
  std::string kept;
  for (size_t at = 0; at < table.size();) {
    const size_t end = std::min(table.find('\n', at), table.size());
    const std::string_view line = table.substr(at, end - at);
    if (!line.starts_with("#") && !line.empty()) (kept += line) += '\n';
    at = end + 1;
  }
  return kept;
}

// In the target's "=== NAME" form: each of the book's paragraphs as a book of its own
// (the target adds the book's tables), so that each input compiles quickly.
void SmallBooks(const fs::path& source, const fs::path& out) {
  std::vector<std::string> problems;
  const qf::compiler::BookSource book = qf::compiler::ReadBookSource(source, &problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  for (const auto& [name, contents] : book.files) {
    if (!name.starts_with("paragraphs/")) continue;
    const std::string stem = name.substr(name.find('/') + 1, name.find('.') - name.find('/') - 1);
    Write(out / "bookc_source" / ("book-" + stem), "=== " + name + "\n" + WithoutComments(contents));
  }
}

void WriteCompiled(const fs::path& path, const qf::compiler::BookSource& source) {
  const qf::compiler::CompileResult result = qf::compiler::CompileBook(source);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  if (result.ok()) Write(path, std::string_view(reinterpret_cast<const char*>(result.file.data()), result.file.size()));
}

// Book files: the embedded book's tables with a few of its paragraphs each, so that a
// book is read through quickly, and the markup cases' small books.
void BookFiles(const fs::path& source, const fs::path& cases, const fs::path& out) {
  constexpr int kParagraphsABook = 4;
  std::vector<std::string> problems;
  const qf::compiler::BookSource book = qf::compiler::ReadBookSource(source, &problems);
  qf::compiler::BookSource tables = book;
  std::erase_if(tables.files, [](const auto& file) { return file.first.starts_with("paragraphs/"); });
  qf::compiler::BookSource part = tables;
  int inPart = 0, written = 0;
  for (const auto& [name, contents] : book.files) {
    if (!name.starts_with("paragraphs/")) continue;
    part.files[name] = contents;
    if (++inPart < kParagraphsABook) continue;
    WriteCompiled(out / "book_file" / ("book-part-" + std::to_string(written++)), part);
    part = tables;
    inPart = 0;
  }
  for (const qf::test::MarkupCase& c : qf::test::ReadMarkupCases(cases)) {
    qf::compiler::BookSource small;
    for (const auto& [name, contents] : c.book) small.files[name] = contents;
    WriteCompiled(out / "book_file" / ("case-" + c.file.stem().string()), small);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz_seeds BOOK_SOURCE_FOLDER MARKUP_CASES_FOLDER OUT_FOLDER\n");
    return 2;
  }
  const fs::path out(argv[3]);
  ParagraphsAndConditions(out);
  StateFiles(out);
  SmallBooks(argv[1], out);
  BookFiles(argv[1], argv[2], out);
  return 0;
}
