/*
 * FindGroups maps page numbers to indexes and builds two views of the links: directed edges for
 * Loops and undirected neighbour sets for Attach. Links with an end outside `pages` are ignored.
 * Loops finds strongly connected components of more than one page, and each becomes a group.
 * Attach then spreads group numbers, round after round, to ungrouped pages whose grouped
 * neighbours all share one group. The result lists each group's page numbers, with the groups
 * sorted.
 */
#include "compiler/map_groups.h"

#include <algorithm>
#include <map>
#include <set>

namespace qf::compiler {
namespace {

// Tarjan's strongly connected components over page indexes.
class Loops {
public:
  explicit Loops(const std::vector<std::vector<int>>& out)
      : out_(out), index_(out.size(), -1), low_(out.size(), 0), onStack_(out.size(), false) {}

  std::vector<std::vector<int>> Find() {
    for (int v = 0; v < int(out_.size()); ++v)
      if (index_[v] < 0) Visit(v);
    return std::move(loops_);
  }

private:
  void Visit(int v) {
    // index_ records visit order, with -1 meaning not yet visited; low_ is the smallest index
    // reachable through pages still on the stack.
    index_[v] = low_[v] = next_++;
    stack_.push_back(v);
    onStack_[v] = true;
    for (int w : out_[v]) {
      if (index_[w] < 0) {
        Visit(w);
        low_[v] = std::min(low_[v], low_[w]);
      } else if (onStack_[w]) {
        low_[v] = std::min(low_[v], index_[w]);
      }
    }
    // A page whose low equals its own index is the root of a component, and it and everything
    // above it on the stack form that component.
    if (low_[v] != index_[v]) return;
    std::vector<int> loop;
    int w;
    do {
      w = stack_.back();
      stack_.pop_back();
      onStack_[w] = false;
      loop.push_back(w);
    } while (w != v);
    // One-page components are dropped, even a page that links to itself, so every group starts
    // with at least two pages.
    if (loop.size() > 1) loops_.push_back(std::move(loop));
  }

  const std::vector<std::vector<int>>& out_;
  std::vector<int> index_, low_;
  std::vector<bool> onStack_;
  std::vector<int> stack_;
  std::vector<std::vector<int>> loops_;
  int next_ = 0;
};

// Pages outside every loop join the one group all their grouped neighbours are in; a
// round at a time, so that a page between two groups sees both before either takes it.
void Attach(const std::vector<std::set<int>>& neighbours, std::vector<int>& group) {
  for (bool changed = true; changed;) {
    changed = false;
    // Each round reads the old vector and writes into `next`. A page joining this round affects
    // its neighbours only in the following round. So a page linked through two ungrouped pages to
    // groups 0 and 1 sees both groups at once and stays alone.
    std::vector<int> next = group;
    for (size_t v = 0; v < group.size(); ++v) {
      if (group[v] >= 0) continue;
      std::set<int> touched;
      for (int w : neighbours[v])
        if (group[w] >= 0) touched.insert(group[w]);
      // A page with no grouped neighbour yet may join in a later round. A page with two or more
      // can never join, because group numbers are only ever added, never removed.
      if (touched.size() != 1) continue;
      next[v] = *touched.begin();
      changed = true;
    }
    group = std::move(next);
  }
}

}  // namespace

std::vector<std::vector<int>> FindGroups(const std::vector<int>& pages,
                                         const std::vector<std::pair<int, int>>& links) {
  std::map<int, int> indexOf;
  for (int i = 0; i < int(pages.size()); ++i) indexOf[pages[i]] = i;
  std::vector<std::vector<int>> out(pages.size());
  std::vector<std::set<int>> neighbours(pages.size());
  for (auto [from, to] : links) {
    auto a = indexOf.find(from), b = indexOf.find(to);
    if (a == indexOf.end() || b == indexOf.end()) continue;
    out[a->second].push_back(b->second);
    neighbours[a->second].insert(b->second);
    neighbours[b->second].insert(a->second);
  }
  std::vector<int> group(pages.size(), -1);
  std::vector<std::vector<int>> loops = Loops(out).Find();
  // Group numbers follow the order in which Loops found them; the sort at the end reorders the
  // groups.
  for (int g = 0; g < int(loops.size()); ++g)
    for (int v : loops[g]) group[v] = g;
  Attach(neighbours, group);

  std::vector<std::vector<int>> groups(loops.size());
  for (size_t v = 0; v < pages.size(); ++v)
    if (group[v] >= 0) groups[group[v]].push_back(pages[v]);  // pages are in number order
  // The groups share no pages, so comparing them as sequences orders them by their first page.
  std::sort(groups.begin(), groups.end());
  return groups;
}

}  // namespace qf::compiler
