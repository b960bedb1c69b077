#pragma once
// Small books for tests, compiled in memory from book source. Table files left out take
// their defaults (an empty table, the default header), so a test can give as little as
// {{"paragraphs/2.qf", "<G>"}}.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"

namespace qf::test {

// The compiled book with the words its pictures say, or null after failing the current
// test with the compiler's messages.
std::unique_ptr<book::Book> CompileFixture(std::map<std::string, std::string> files);

// The compiled book file (preamble and image), for tests that damage it before loading;
// empty after failing the current test.
std::vector<uint8_t> CompileFixtureFile(std::map<std::string, std::string> files);
// Where image offset 0 lies in a book file.
size_t ImageStart(const std::vector<uint8_t>& file);
// The book in a file, or null after failing the current test.
std::unique_ptr<book::Book> LoadFixture(const std::vector<uint8_t>& file);

// Paragraph source of `n` distinct words of 9 letters, one a line: "w00000000\n" ...,
// numbered from `from`; enough of them fill a page's text buffer.
std::string NumberedWords(int n, int from = 0);

}  // namespace qf::test
