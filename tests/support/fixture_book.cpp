/*
 * Compiles book sources into fixture books in memory for tests. Compiled is the shared step, and
 * it reports compile errors as a test failure while still returning its result. CompileFixture and
 * LoadFixture turn that file into a Book and report a load failure the same way. An empty file
 * means the failure was already reported, so no second failure is added.
 */
#include "tests/support/fixture_book.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "compiler/compiler.h"

namespace qf::test {

namespace {

compiler::CompileResult Compiled(std::map<std::string, std::string> files) {
  // Fixtures feed the engine markup no finished book would hold (text after the last
  // command, links to pages left out), so only the source's form is checked.
  compiler::CompileResult result = compiler::CompileBook({std::move(files)}, {.checkMarkup = false});
  // The result is returned even on failure, and callers go by whether its file is empty.
  if (!result.ok()) {
    std::string messages;
    for (const std::string& e : result.errors) messages += "\n  " + e;
    ADD_FAILURE() << "the fixture book does not compile:" << messages;
  }
  return result;
}

}  // namespace

std::vector<uint8_t> CompileFixtureFile(std::map<std::string, std::string> files) {
  return Compiled(std::move(files)).file;
}

// The image offset is stored as a 32-bit value in the preamble's word at index kPreambleSize,
// which is byte offset kPreambleSize * 4.
size_t ImageStart(const std::vector<uint8_t>& file) {
  return book::ConstBytes(file).U32(size_t(book::layout::kPreambleSize) * 4);
}

std::unique_ptr<book::Book> LoadFixture(const std::vector<uint8_t>& file) {
  if (file.empty()) return nullptr;
  std::string why;
  auto book = book::Book::FromFile(file, &why);
  if (!book) ADD_FAILURE() << "the compiled fixture book does not load: " << why;
  return book;
}

// Unlike LoadFixture, this passes the compiler's pictureWords to the loader, so the book knows
// what its pictures say.
std::unique_ptr<book::Book> CompileFixture(std::map<std::string, std::string> files) {
  const compiler::CompileResult result = Compiled(std::move(files));
  if (result.file.empty()) return nullptr;
  std::string why;
  auto book = book::Book::FromFile(result.file, {.pictureWords = result.pictureWords}, &why);
  if (!book) ADD_FAILURE() << "the compiled fixture book does not load: " << why;
  return book;
}

// Each word is "w", eight zero-padded digits and a newline, 10 characters in all, which fits the
// 16-byte buffer. For example, n=2 and from=5 gives "w00000005\nw00000006\n".
std::string NumberedWords(int n, int from) {
  std::string text;
  for (int i = from; i < from + n; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "w%08d\n", i);
    text += word;
  }
  return text;
}

}  // namespace qf::test
