#pragma once
// Where a book's reading is kept. The embedded book keeps kStateFileName; a book an author
// gives the reader gets a name of its own from its header, so that two books read in one
// folder never take each other's reading.
#include <string>

#include "book/book_header.h"

namespace qf::shell {

// "QFB" + the title's letters and digits + "-" + eight hex digits of every header text,
// + ".dat": "QFBTheSmallBook-0c1f9a2e.dat".
std::string StateFileNameFor(const book::BookHeader& header);

}  // namespace qf::shell
