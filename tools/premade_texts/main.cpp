// premade_texts BOOK_FILE TEXTS_FILE
// Assembles every paragraph's text of a compiled book, as loading it would, and writes
// them as the table the program carries beside the book (book/premade_texts.h).
// Exit 0 when written, 2 on a usage, book or file error.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/premade_texts.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: premade_texts BOOK_FILE TEXTS_FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 2;
  }
  std::string why;
  const std::unique_ptr<qf::book::Book> book = qf::book::Book::FromFile(file, &why);
  if (!book) {
    std::cerr << argv[1] << ": " << why << "\n";
    return 2;
  }
  const std::vector<uint8_t> table = qf::book::WritePremadeTexts(*book);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 2;
  }
  return 0;
}
