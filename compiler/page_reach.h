#pragma once
// Which pages a reader can come to: reading starts at the pages the reader goes to by
// itself and follows the links from there.
#include <map>
#include <set>

#include "compiler/book_checks.h"

namespace qf::compiler {

// The menu's pages, where reading starts, every variable's description, every restart
// point's paragraph.
std::set<int> EntryPages(const BookTables& tables);

// `links` holds every page that exists and the pages it leads to; only pages that exist
// pass reading on, so a page that only an unwritten page leads to is not reached.
std::set<int> ReachedPages(const std::set<int>& entries, const std::map<int, std::set<int>>& links);

}  // namespace qf::compiler
