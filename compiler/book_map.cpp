/*
 * Builds a map of the book's pages and the ways between them, for a book that compiled without
 * errors. The source tables and paragraphs are read again with their messages discarded, and each
 * command target becomes a way. A way is merged with others of the same from, to, kind and aside
 * flag, and counted with its distinct captions. Pages are then listed in ascending order, marked
 * as entry or reached pages, and grouped over all ways except restart points.
 */
#include "compiler/book_map.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "script/command_alphabet.h"
#include "compiler/assembled_markup.h"
#include "compiler/book_checks.h"
#include "compiler/header_table.h"
#include "compiler/map_groups.h"
#include "compiler/markup_names.h"
#include "compiler/markup_scan.h"
#include "compiler/numbered_tables.h"
#include "compiler/page_reach.h"
#include "compiler/paragraph_files.h"
#include "compiler/variable_table.h"

namespace qf::compiler {
namespace {

std::string_view Contents(const BookSource& source, const std::string& name) {
  auto it = source.files.find(name);
  return it == source.files.end() ? std::string_view() : std::string_view(it->second);
}

char LetterOf(std::string_view text, const ScannedCommand& command) {
  // The command's letter follows its first character; a command with nothing between its two ends,
  // as in "<>", has no letter.
  return command.begin + 1 < command.end - 1 ? text[command.begin + 1] : '\0';
}

// The title a page opens with: the text between <H> and <J>, its commands left out.
std::string Heading(std::string_view text, const std::vector<ScannedCommand>& commands) {
  auto open = std::find_if(commands.begin(), commands.end(),
                           [](const ScannedCommand& c) { return c.reading.title == 1; });
  // Without both an opening and a later closing title command the page has no heading.
  if (open == commands.end()) return "";
  auto close = std::find_if(open + 1, commands.end(),
                            [](const ScannedCommand& c) { return c.reading.title == -1; });
  if (close == commands.end()) return "";
  std::string heading;
  for (auto c = open; c != close; ++c) {
    // Each piece is the text between one command's end and the next command's start. Example: "<H>
    // Cave <a>Hall <J>" gives "  Cave  Hall ", and merging blank runs and trimming both ends below
    // makes it "Cave Hall".
    if (c != open && LetterOf(text, *c) == 'a') heading += ' ';  // <a>: one blank
    heading.append(text.substr(c->end, (c + 1)->begin - c->end));
  }
  std::string trimmed;
  for (char c : heading)
    if (c != ' ' || (!trimmed.empty() && trimmed.back() != ' ')) trimmed += c;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  return trimmed;
}

// The way a command's target is reached, from the shape of its arguments in the command
// alphabet; the letter tells the toolbar's Next from Prev.
WayKind KindOf(char letter, HotwordControl control) {
  using script::ArgumentShape;
  // The picture control turns a go-to, possession or assignment command into a picture button;
  // answers and chances keep their kinds whatever the control.
  const bool picture = control == HotwordControl::Picture;
  switch (script::CommandLetterOf(static_cast<unsigned char>(letter)).shape) {
    case ArgumentShape::Control: return picture ? WayKind::PictureButton : WayKind::GoTo;
    case ArgumentShape::Possession:
    case ArgumentShape::Assignment: return picture ? WayKind::PictureButton : WayKind::Button;
    case ArgumentShape::Answers: return WayKind::TypedAnswer;
    case ArgumentShape::Chances: return WayKind::Chance;
    case ArgumentShape::Link: return letter == 'p' ? WayKind::Prev : WayKind::Next;
    default: return WayKind::GoTo;
  }
}

class MapMaker {
public:
  MapMaker(const BookSource& source, BookMap& map) : source_(source), map_(map) {}

  void Run() {
    Diagnostics ignored;  // the compile has reported everything already
    HeaderSettings header = ReadHeader("header.txt", Contents(source_, "header.txt"), ignored);
    auto variables = ReadVariables("variables.txt", Contents(source_, "variables.txt"), ignored);
    auto restarts = ReadRestarts("restarts.txt", Contents(source_, "restarts.txt"), ignored);
    auto paragraphs = ReadParagraphs(source_, MarkupNames(variables), ignored);
    map_.title = header.bookTitle;
    // restarts_ points at this local table, so only calls made before Run returns may use it.
    restarts_ = &restarts;
    // Read must run before Pages, which takes headings and targets from it; Pages must run before
    // Reach and Group, which work over the page list.
    for (const auto& [number, paragraph] : paragraphs) Read(paragraph);
    Pages(paragraphs);
    const std::vector<PictureSpec> pictures;  // reading does not depend on these two
    const std::vector<SoundSpec> sounds;
    Reach({header, variables, pictures, restarts, sounds}, paragraphs);
    Group();
  }

private:
  void Read(const ParagraphWords& paragraph) {
    AssembledMarkup markup(paragraph);
    std::string_view text = markup.text();
    ScanFindings found = ScanMarkup(text);
    headings_[paragraph.number] = Heading(text, found.commands);
    for (const ScannedCommand& command : found.commands) {
      char letter = LetterOf(text, command);
      const CommandReading& reading = command.reading;
      std::string caption;
      if (reading.caption.end > reading.caption.begin)
        caption = text.substr(command.begin + 1 + reading.caption.begin,
                              reading.caption.end - reading.caption.begin);
      for (const CommandUse& use : reading.uses) {
        // Target values are one below the page number, so a value of 41 is a way to page 42.
        // Restart uses count only for the 'u' command and only inside the restart table.
        if (use.kind == CommandUse::Target)
          Way(paragraph.number, int(use.value) + 1, KindOf(letter, reading.control),
              letter == 'g', caption);
        else if (use.kind == CommandUse::RestartPoint && letter == 'u' && use.value >= 0 &&
                 size_t(use.value) < restarts_->size())
          Way(paragraph.number, (*restarts_)[size_t(use.value)].paragraphRef + 1,
              WayKind::RestartPoint, false, caption);
      }
    }
  }

  void Way(int from, int to, WayKind kind, bool aside, const std::string& caption) {
    auto key = std::make_tuple(from, to, int(kind), aside);
    // wayIndex_ keeps each way's position in map_.ways, which holds only while ways are appended;
    // the sort in Pages reorders them, so no way may be added after it.
    auto [it, added] = wayIndex_.emplace(key, map_.ways.size());
    if (added) map_.ways.push_back({from, to, kind, aside, 0, {}});
    MapWay& way = map_.ways[it->second];
    // Example: two links from 5 to 6 of the same kind, both captioned "Go", make one way with
    // count 2 and the caption list {"Go"}.
    ++way.count;
    if (!caption.empty() &&
        std::find(way.captions.begin(), way.captions.end(), caption) == way.captions.end())
      way.captions.push_back(caption);
  }

  void Pages(const std::map<int, ParagraphWords>& paragraphs) {
    std::set<int> numbers;
    for (const auto& [number, paragraph] : paragraphs) numbers.insert(number);
    // Targets with no paragraph are listed as unwritten pages; the set yields ascending order, on
    // which BookMap::Page's binary search depends.
    for (const MapWay& way : map_.ways) numbers.insert(way.to);
    for (int number : numbers) {
      MapPage page;
      page.number = number;
      auto written = paragraphs.find(number);
      page.written = written != paragraphs.end();
      page.empty = page.written && written->second.words.empty();
      page.heading = headings_[number];
      map_.pages.push_back(std::move(page));
    }
    // A stable sort keeps the ways from one page in the order they were met.
    std::stable_sort(map_.ways.begin(), map_.ways.end(),
                     [](const MapWay& a, const MapWay& b) { return a.from < b.from; });
  }

  void Reach(const BookTables& tables, const std::map<int, ParagraphWords>& paragraphs) {
    std::map<int, std::set<int>> links;
    for (const auto& [number, paragraph] : paragraphs) links[number];
    for (const MapWay& way : map_.ways) links[way.from].insert(way.to);
    std::set<int> entries = EntryPages(tables);
    std::set<int> reached = ReachedPages(entries, links);
    for (MapPage& page : map_.pages) {
      page.entry = page.written && entries.contains(page.number);
      page.reached = reached.contains(page.number);
    }
  }

  // A restart point's button stands on one page and leads back into every challenge, so
  // it would bind the whole book into one loop; it does not count for groups.
  void Group() {
    std::vector<int> numbers;
    for (const MapPage& page : map_.pages) numbers.push_back(page.number);
    std::vector<std::pair<int, int>> links;
    for (const MapWay& way : map_.ways)
      if (way.kind != WayKind::RestartPoint) links.emplace_back(way.from, way.to);
    // binary_search here and in GroupName expects each group's pages in ascending order; a group's
    // index is its position in map_.groups.
    for (std::vector<int>& pages : FindGroups(numbers, links)) {
      int index = int(map_.groups.size());
      for (MapPage& page : map_.pages)
        if (std::binary_search(pages.begin(), pages.end(), page.number)) page.group = index;
      map_.groups.push_back({GroupName(pages), std::move(pages)});
    }
  }

  // Named by the heading that weighs most: each page adds to its heading's weight the
  // pages of the group it leads to or comes from, so a room whose pages share its name
  // and the hub that the others return to both stand out; the first wins a tie.
  std::string GroupName(const std::vector<int>& pages) {
    auto inside = [&](int n) { return std::binary_search(pages.begin(), pages.end(), n); };
    std::map<int, std::set<int>> neighbours;
    for (const MapWay& way : map_.ways) {
      // Only links within the group count, self-links are dropped, and each neighbour counts once,
      // whichever direction the links run.
      if (!inside(way.from) || !inside(way.to) || way.from == way.to) continue;
      neighbours[way.from].insert(way.to);
      neighbours[way.to].insert(way.from);
    }
    std::map<std::string, size_t> weight;
    for (int number : pages) weight[headings_[number]] += neighbours[number].size();
    std::string name;
    size_t heaviest = 0;
    // Example: pages 11, 12 and 13, headed Cave, all link to one another, and 11 also links to 10,
    // headed Hall. Cave weighs 3 + 2 + 2 = 7 against Hall's 1, so the group is named Cave. A
    // weight of 0 never wins, so with no weighted heading the name is the page range.
    for (int number : pages) {
      const std::string& heading = headings_[number];
      if (!heading.empty() && weight[heading] > heaviest) {
        heaviest = weight[heading];
        name = heading;
      }
    }
    return name.empty() ? "pages " + std::to_string(pages.front()) + " to " +
                              std::to_string(pages.back())
                        : name;
  }

  const BookSource& source_;
  BookMap& map_;
  const std::vector<RestartSpec>* restarts_ = nullptr;
  std::map<int, std::string> headings_;
  std::map<std::tuple<int, int, int, bool>, size_t> wayIndex_;
};

}  // namespace

const MapPage* BookMap::Page(int number) const {
  // Relies on pages being sorted by number, as Pages builds them.
  auto it = std::lower_bound(pages.begin(), pages.end(), number,
                             [](const MapPage& p, int n) { return p.number < n; });
  return it != pages.end() && it->number == number ? &*it : nullptr;
}

MapResult MapBook(const BookSource& source) {
  CompileResult compiled = CompileBook(source);
  MapResult result{{}, std::move(compiled.errors), std::move(compiled.warnings)};
  // The map is built only when the result reports ok; the compile's errors and warnings go into
  // the result either way.
  if (result.ok()) MapMaker(source, result.map).Run();
  return result;
}

}  // namespace qf::compiler
