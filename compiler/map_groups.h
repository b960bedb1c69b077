#pragma once
// Groups of pages that the book's links bind together. A group is a loop of pages that
// lead to one another (a round of a game: guess, answer, guess again); a page outside
// every loop joins the one loop it touches, by a link in or out, when it touches only
// that one, and then passes this on to its own neighbours. A page touching two groups,
// or none, stays on its own.
#include <utility>
#include <vector>

namespace qf::compiler {

// `pages` in number order; `links` as (from, to) pairs between them. Each group comes
// back in number order, the groups in the order of their first pages.
std::vector<std::vector<int>> FindGroups(const std::vector<int>& pages,
                                         const std::vector<std::pair<int, int>>& links);

}  // namespace qf::compiler
