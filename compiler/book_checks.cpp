#include "compiler/book_checks.h"

#include <set>
#include <string>

#include "compiler/page_checks.h"
#include "compiler/page_reach.h"

namespace qf::compiler {
namespace {

// Pages the book keeps without a link on purpose: its test page and a twin of a rules page.
constexpr int kUnlinkedPages[] = {160, 185};

// Reachability is judged from the pages that exist, so pages not yet written do not make
// their neighbours unreachable. An empty page has nothing a reader could miss.
void CheckReachability(const BookTables& tables, const std::map<int, ParagraphWords>& paragraphs,
                       const std::map<int, std::set<int>>& links, Diagnostics& diagnostics) {
  std::set<int> reached = ReachedPages(EntryPages(tables), links);
  std::set<int> unlinked(std::begin(kUnlinkedPages), std::end(kUnlinkedPages));
  for (const auto& [number, paragraph] : paragraphs) {
    if (reached.contains(number) || unlinked.contains(number) || paragraph.words.empty()) continue;
    diagnostics.Warning(paragraph.file, {}, "paragraph " + std::to_string(number) +
                                                " cannot be reached: no link, menu entry, "
                                                "description or restart point leads to it");
  }
}

// A picture variable shows its value's picture wherever it is printed or made a button.
void CheckPictureValues(const BookTables& tables, Diagnostics& diagnostics) {
  size_t count = tables.pictures.size();
  for (size_t n = 0; n < tables.variables.size(); ++n)
    for (int16_t picture : tables.variables[n].pictures)
      if (picture < 0 || size_t(picture) >= count)
        diagnostics.Error("variables.txt", {tables.variables[n].line, 1},
                          "variable " + std::to_string(n) + " shows picture " +
                              std::to_string(picture) + ", beyond the picture table" +
                              (count == 0 ? ", which is empty"
                                          : " (pictures 0 to " + std::to_string(count - 1) + ")"));
}

}  // namespace

void CheckBook(const BookTables& tables, const std::map<int, ParagraphWords>& paragraphs,
               Diagnostics& diagnostics) {
  std::map<int, std::set<int>> links;  // every page that exists -> the pages it links to
  for (const auto& [number, paragraph] : paragraphs)
    links[number] = paragraph.broken ? std::set<int>()
                                     : CheckParagraph(paragraph, tables, paragraphs, diagnostics);
  CheckReachability(tables, paragraphs, links, diagnostics);
  CheckPictureValues(tables, diagnostics);
}

}  // namespace qf::compiler
