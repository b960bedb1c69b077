/*
 * Works out which pages a reader can reach. EntryPages gathers the starting pages: the menu pages,
 * the header's current paragraph, and the pages named by the variable and restart tables.
 * ReachedPages then walks the link map breadth-first from them.
 */
#include "compiler/page_reach.h"

#include <deque>
#include <iterator>

namespace qf::compiler {
namespace {

// The menu's pages: the opening, Restart, Objective, Credits, Information and Hints.
constexpr int kMenuPages[] = {2, 3, 4, 5, 6, 7};

}  // namespace

std::set<int> EntryPages(const BookTables& tables) {
  std::set<int> entries(std::begin(kMenuPages), std::end(kMenuPages));
  entries.insert(tables.header.currentParagraph);
  // References are stored one below the page they name, so a descriptionRef of 10 enters page 11.
  for (const VariableSpec& v : tables.variables) entries.insert(v.descriptionRef + 1);
  for (const RestartSpec& r : tables.restarts) entries.insert(r.paragraphRef + 1);
  return entries;
}

std::set<int> ReachedPages(const std::set<int>& entries, const std::map<int, std::set<int>>& links) {
  std::set<int> reached;
  std::deque<int> next;
  // An entry page missing from links is never queued. The second field of insert's result keeps
  // any page from entering the queue twice.
  for (int e : entries)
    if (links.contains(e) && reached.insert(e).second) next.push_back(e);
  for (; !next.empty(); next.pop_front())
    for (int to : links.at(next.front()))
      if (links.contains(to) && reached.insert(to).second) next.push_back(to);
  return reached;
}

}  // namespace qf::compiler
