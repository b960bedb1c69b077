#pragma once
// The book's map for its authors: every page, every way from one page to another, the
// pages nothing reaches, and the groups of pages the links bind together.
#include <string>
#include <vector>

#include "compiler/compiler.h"

namespace qf::compiler {

// How the reader gets from one page to another.
enum class WayKind {
  GoTo,           // a button that only goes (M, m, g)
  Button,         // a button that sets a value or a flag and goes (R, r, N, Q)
  PictureButton,  // either of those, shown as a picture
  TypedAnswer,    // an edit box; each answer and the "otherwise" lead on (S)
  Chance,         // a roll decides among the targets (L, d)
  RestartPoint,   // the Restart page's button back to a saved point (u)
  Next,           // the toolbar's Next (n)
  Prev,           // the toolbar's Prev (p)
};
inline constexpr int kWayKinds = 8;

struct MapPage {
  int number = 0;
  std::string heading;   // the title between <H> and <J>, commands left out
  bool written = false;  // has a file; a page only named by a link has none
  bool empty = false;    // its file holds no words
  bool entry = false;    // the reader goes there by itself (menu, start, description, restart)
  bool reached = false;  // reading can come to it from an entry
  int group = -1;        // index into BookMap::groups, or -1
};

struct MapWay {
  int from = 0, to = 0;
  WayKind kind = WayKind::GoTo;
  bool aside = false;  // read outside the story (g): Return leads back
  int count = 1;       // controls of this kind on the page that lead there
  std::vector<std::string> captions;
};

struct MapGroup {
  std::string name;  // the heading whose pages have the most links inside the group
  std::vector<int> pages;
};

struct BookMap {
  std::string title;
  std::vector<MapPage> pages;  // in number order
  std::vector<MapWay> ways;    // one per page, target and kind, in page order
  std::vector<MapGroup> groups;
  const MapPage* Page(int number) const;
};

struct MapResult {
  BookMap map;                        // empty when there are errors
  std::vector<std::string> errors;    // as CompileBook gives them
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

// The map of a book that compiles; a book with errors gets them instead.
MapResult MapBook(const BookSource& source);

// The map in Graphviz's DOT language.
std::string MapToDot(const BookMap& map);

}  // namespace qf::compiler
