#pragma once
// A book to read, named on a command line: a book file made by bookc, or a book's source
// folder, compiled on the spot.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"

namespace qf::compiler {

struct OpenedBook {
  std::unique_ptr<book::Book> book;  // null when it cannot be read or compiled
  std::vector<uint8_t> file;         // the book file it was loaded from
  std::vector<uint8_t> pictureWords;  // what its pictures say; empty when none came with it
  bool sourceFolder = false;
  // As bookc prints them, from the folder's path: "folder/paragraphs/2.qf:1:3: error: ...".
  std::vector<std::string> errors, warnings;
};

// A book file comes with the words its pictures say when a file of them lies beside it
// (PictureWordsBeside); a source folder gives them itself.
OpenedBook OpenBook(const std::filesystem::path& path);

// Where bookc puts the words a book file's pictures say: its name with ".words" added.
std::filesystem::path PictureWordsBeside(const std::filesystem::path& bookFile);

// A source folder compiled into a book file; `errors` and `warnings` as OpenBook gives them,
// and the words its pictures say into `pictureWords` when asked.
std::vector<uint8_t> CompileFolder(const std::filesystem::path& folder,
                                   std::vector<std::string>& errors,
                                   std::vector<std::string>& warnings,
                                   std::vector<uint8_t>* pictureWords = nullptr);

}  // namespace qf::compiler
