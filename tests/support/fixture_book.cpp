#include "tests/support/fixture_book.h"

#include <gtest/gtest.h>

#include "tools/bookc/bookc.h"

namespace qf::test {

std::unique_ptr<book::Book> CompileFixture(std::map<std::string, std::string> files) {
  // Fixtures feed the engine markup no finished book would hold (text after the last
  // command, links to pages left out), so only the source's form is checked.
  bookc::CompileResult result = bookc::CompileBook({std::move(files)}, {.checkMarkup = false});
  if (!result.ok()) {
    std::string messages;
    for (const std::string& e : result.errors) messages += "\n  " + e;
    ADD_FAILURE() << "the fixture book does not compile:" << messages;
    return nullptr;
  }
  std::string why;
  auto book = book::Book::FromFile(result.file, &why);
  if (!book) ADD_FAILURE() << "the compiled fixture book does not load: " << why;
  return book;
}

}  // namespace qf::test
