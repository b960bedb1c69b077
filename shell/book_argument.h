#pragma once
// The book a front end reads, as its command line names it: nothing for the book the
// program carries, else a book file made by bookc or a book's source folder, compiled on
// the spot. Every front end and the driver open their book through here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"

namespace qf::shell {

struct OpenedBook {
  std::unique_ptr<book::Book> book;    // null when it cannot be read or compiled
  std::vector<uint8_t> file;           // what a named book was loaded from
  std::vector<uint8_t> pictureWords;   // ... and the words its pictures say, when any came
  std::filesystem::path sourceFolder;  // a source folder named: an author's, to read again
  std::string stateFileName;           // where its reading is kept
  // As bookc prints them, from the folder's path: "folder/paragraphs/2.qf:1:3: error: ...".
  std::vector<std::string> errors, warnings;
};

// `argument` empty: the carried book, read in place.
OpenedBook OpenBookArgument(std::string_view argument);

}  // namespace qf::shell
