// The book's map in Graphviz's DOT language: pages as boxes, groups as shaded frames, each
// kind of way in a colour and line of its own, explained by a legend drawn with the map.
#include <set>
#include <string>
#include <vector>

#include "compiler/book_map.h"

namespace qf::compiler {
namespace {

struct WayStyle {
  const char* legend;
  const char* attributes;
};

// Indexed by int(way.kind), so the order must follow the numbering of the way kinds; the legend
// draws one sample edge for each entry.
constexpr WayStyle kWayStyles[kWayKinds] = {
    {"go to", "color=\"#202020\""},
    {"button that sets a value", "color=\"#1f5fbf\""},
    {"picture button", "color=\"#2e8b57\", penwidth=2"},
    {"typed answer", "color=\"#7b3fa0\", style=dashed"},
    {"chance roll", "color=\"#d07000\", style=dashed"},
    {"restart point", "color=\"#c0392b\", style=dotted"},
    {"toolbar Next", "color=\"#909090\", style=bold, arrowhead=vee"},
    {"toolbar Prev", "color=\"#909090\", style=\"bold,dashed\", arrowhead=vee"},
};

constexpr size_t kHeadingShown = 28;  // characters of a heading on its box
constexpr int kLooseRow = 12;         // pages no way touches, set out in rows of this many

// A DOT string's body: quotes and backslashes escaped, bytes outside printable ASCII as '?'
// (a book's text is 8-bit, DOT wants UTF-8).
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += (c >= ' ' && c < 127) ? c : '?';
  }
  return out;
}

std::string Shortened(const std::string& heading) {
  // A heading longer than 28 characters keeps its first 25 and gains "...", making the label
  // exactly 28 long.
  return heading.size() <= kHeadingShown ? heading : heading.substr(0, kHeadingShown - 3) + "...";
}

// Node ids are "p" plus the page number, so two pages that share a number would become one node.
std::string Id(int number) { return "p" + std::to_string(number); }

std::string PageLine(const MapPage& page) {
  std::string label = std::to_string(page.number);
  // Only one extra label line is added, chosen in this order: no file, then empty, then heading.
  // The "\\n" is DOT's line-break escape.
  if (!page.written) label += "\\n(no file)";
  else if (page.empty) label += "\\n(empty)";
  else if (!page.heading.empty()) label += "\\n" + Escaped(Shortened(page.heading));
  std::string line = "  " + Id(page.number) + " [label=\"" + label + "\"";
  // The tooltip carries the full heading, which the label may have shortened.
  if (!page.heading.empty()) line += ", tooltip=\"" + Escaped(page.heading) + "\"";
  // A double border marks a page the reader goes to by itself, matching the legend's sample.
  if (page.entry) line += ", peripheries=2";
  if (!page.written) line += ", style=\"rounded,dotted\", fontcolor=\"#707070\"";
  else if (page.empty) line += ", fontcolor=\"#909090\", color=\"#909090\"";
  else if (!page.reached)
    line += ", style=\"rounded,filled,dashed\", fillcolor=\"#f8d7d7\", color=\"#b03030\", "
            "xlabel=\"nothing reaches it\", fontcolor=\"#600000\"";
  return line + "];\n";
}

std::string WayLine(const MapWay& way) {
  std::string line = "  " + Id(way.from) + " -> " + Id(way.to) + " [" +
                     kWayStyles[int(way.kind)].attributes;
  // The hollow head is appended after the kind's own attributes, so the colour and line style
  // still show the kind.
  if (way.aside) line += ", arrowhead=onormal";
  // The count comes first, but only when it is above 1, followed by the captions joined with " |
  // ": a way with count 2 and captions A and B reads "2 x A | B".
  std::string tip = way.count > 1 ? std::to_string(way.count) + " x " : "";
  for (size_t i = 0; i < way.captions.size(); ++i) tip += (i ? " | " : "") + way.captions[i];
  if (!tip.empty()) line += ", tooltip=\"" + Escaped(tip) + "\"";
  return line + "];\n";
}

std::string Legend() {
  std::string out = "  subgraph cluster_legend {\n    label=\"ways between pages\"; "
                    "style=rounded; color=\"#b0b0b0\";\n    node [shape=point, width=0.05];\n";
  for (int k = 0; k < kWayKinds; ++k) {
    // Each sample is two tiny point nodes joined by an edge in that kind's style. Names like
    // legend0a cannot clash with page ids, which start with "p".
    std::string a = "legend" + std::to_string(k) + "a", b = "legend" + std::to_string(k) + "b";
    out += "    " + a + "; " + b + ";\n    " + a + " -> " + b + " [" + kWayStyles[k].attributes +
           ", label=\"" + kWayStyles[k].legend + "\"];\n";
  }
  out += "    legend_aside_a; legend_aside_b;\n    legend_aside_a -> legend_aside_b "
         "[arrowhead=onormal, label=\"hollow head: read aside\"];\n";
  out += "    node [shape=box, style=rounded, width=0.75, fontsize=9];\n"
         "    legend_entry [label=\"the reader goes\\nthere by itself\", peripheries=2];\n"
         "    legend_unreached [label=\"nothing reaches it\", style=\"rounded,filled,dashed\", "
         "fillcolor=\"#f8d7d7\", color=\"#b03030\"];\n"
         "    legend_missing [label=\"linked, no file\", style=\"rounded,dotted\"];\n  }\n";
  return out;
}

// Pages no way touches would otherwise stand in one long rank; invisible links fold them
// into rows.
std::string LoosePages(const BookMap& map, const std::vector<bool>& touched) {
  // Grouped pages are drawn in their group's frame, so only untouched pages outside every group
  // count as loose.
  std::vector<const MapPage*> loose;
  for (size_t i = 0; i < map.pages.size(); ++i)
    if (!touched[i] && map.pages[i].group < 0) loose.push_back(&map.pages[i]);
  if (loose.empty()) return "";
  std::string out = "  subgraph cluster_loose {\n    label=\"pages no way leads to or from\"; "
                    "style=rounded; color=\"#b0b0b0\";\n";
  for (size_t i = 0; i < loose.size(); ++i) {
    out += "  " + PageLine(*loose[i]);
    // Invisible edges chain consecutive loose pages but skip after every twelfth, so 30 loose
    // pages form rows of 12, 12 and 6.
    if ((i + 1) % kLooseRow != 0 && i + 1 < loose.size())
      out += "    " + Id(loose[i]->number) + " -> " + Id(loose[i + 1]->number) + " [style=invis];\n";
  }
  return out + "  }\n";
}

}  // namespace

std::string MapToDot(const BookMap& map) {
  // An empty title gives the graph an empty name, while the visible label falls back to "The
  // book".
  std::string out = "digraph \"" + Escaped(map.title) + "\" {\n";
  out += "  graph [rankdir=LR, newrank=true, fontname=\"Open Sans\", labelloc=t, fontsize=22, "
         "nodesep=0.12, ranksep=0.4, label=\"" +
         Escaped(map.title.empty() ? "The book" : map.title) + ": the map of its pages\"];\n";
  out += "  node [shape=box, style=rounded, fontname=\"Open Sans\", fontsize=10, height=0.3];\n";
  out += "  edge [arrowsize=0.6, fontname=\"Open Sans\", fontsize=9];\n";
  out += Legend();

  std::set<int> ends;
  // Collects both ends of every way; numbers with no page in map.pages simply stay unused in the
  // set.
  for (const MapWay& way : map.ways) ends.insert({way.from, way.to});
  std::vector<bool> touched(map.pages.size(), false);
  for (size_t i = 0; i < map.pages.size(); ++i) touched[i] = ends.contains(map.pages[i].number);

  // Each group becomes a subgraph whose name starts with "cluster", which is what makes Graphviz
  // draw it as a shaded frame.
  for (size_t g = 0; g < map.groups.size(); ++g) {
    out += "  subgraph cluster_group" + std::to_string(g) + " {\n    label=\"" +
           Escaped(map.groups[g].name) + "\"; style=\"rounded,filled\"; fillcolor=\"#fdf3e1\"; "
           "color=\"#d9a441\"; fontsize=14;\n";
    for (int number : map.groups[g].pages) out += "  " + PageLine(*map.Page(number));
    out += "  }\n";
  }
  out += LoosePages(map, touched);
  // A page with group < 0 goes either into the loose cluster or here, depending on whether any way
  // touches it.
  for (size_t i = 0; i < map.pages.size(); ++i)
    if (touched[i] && map.pages[i].group < 0) out += PageLine(map.pages[i]);
  // Edges are written last, after every page node has been declared with its attributes.
  for (const MapWay& way : map.ways) out += WayLine(way);
  return out + "}\n";
}

}  // namespace qf::compiler
