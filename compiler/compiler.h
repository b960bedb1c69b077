#pragma once
// The book compiler: turns a book's source (tables and paragraph markup, described in
// compiler/FORMAT.md) into a book file that book::Book::FromFile loads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf::compiler {

// File name relative to the source folder ("header.txt", "paragraphs/243.qf") -> contents.
struct BookSource {
  std::map<std::string, std::string> files;
};

// Reads the table files and paragraphs/*.qf of a source folder; other files are not
// book source and are left out. Problems reading are appended to `errors`.
BookSource ReadBookSource(const std::filesystem::path& folder, std::vector<std::string>* errors);

// Table files read once, for a caller that compiles many small books against the same
// tables (the compiler's fuzz target).
struct PreparedTables;
struct PreparedTablesDeleter {
  void operator()(const PreparedTables* tables) const;
};
using PreparedTablesPtr = std::unique_ptr<const PreparedTables, PreparedTablesDeleter>;
// The table files of `tables` read; nothing when they hold an error (listed in `errors`).
PreparedTablesPtr PrepareTables(const BookSource& tables, std::vector<std::string>* errors);

struct CompileOptions {
  // The checks of what the reader would make of the markup: commands, conditions, the
  // numbers they name, text never shown, pages never reached. Fixture books that feed the
  // engine such markup on purpose turn them off; the checks of the source's own form stay.
  bool checkMarkup = true;
  // Tables already read: each table file the source does not give comes from here, as
  // if the source held it.
  const PreparedTables* tables = nullptr;
};

struct CompileResult {
  std::vector<uint8_t> file;          // preamble and image; empty when there are errors
  // What the book's pictures say to a screen reader (book/picture_words.h), made for
  // `file` and carried beside it; a table without entries when the source gives none.
  std::vector<uint8_t> pictureWords;
  std::vector<std::string> errors;    // "file:line:column: error: message"
  std::vector<std::string> warnings;  // "file:line:column: warning: message"; the book is written
  bool ok() const { return errors.empty(); }
};

CompileResult CompileBook(const BookSource& source, const CompileOptions& options = {});

}  // namespace qf::compiler
