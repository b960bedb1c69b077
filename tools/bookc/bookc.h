#pragma once
// The book compiler: turns a book's source (tables and paragraph markup, described in
// tools/bookc/FORMAT.md) into a book file that book::Book::FromFile loads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qf::bookc {

// File name relative to the source folder ("header.txt", "paragraphs/243.qf") -> contents.
struct BookSource {
  std::map<std::string, std::string> files;
};

// Reads the table files and paragraphs/*.qf of a source folder; other files are not
// book source and are left out. Problems reading are appended to `errors`.
BookSource ReadBookSource(const std::filesystem::path& folder, std::vector<std::string>* errors);

struct CompileResult {
  std::vector<uint8_t> file;          // preamble and image; empty when there are errors
  std::vector<std::string> errors;    // "file:line:column: error: message"
  std::vector<std::string> warnings;  // "file:line:column: warning: message"; the book is written
  bool ok() const { return errors.empty(); }
};

CompileResult CompileBook(const BookSource& source);

}  // namespace qf::bookc
