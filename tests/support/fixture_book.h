#pragma once
// Small books for tests, compiled in memory from book source. Table files left out take
// their defaults (an empty table, the default header), so a test can give as little as
// {{"paragraphs/2.qf", "<G>"}}.
#include <map>
#include <memory>
#include <string>

#include "book/book.h"

namespace qf::test {

// The compiled book, or null after failing the current test with the compiler's messages.
std::unique_ptr<book::Book> CompileFixture(std::map<std::string, std::string> files);

}  // namespace qf::test
