/*
 * Turns what the headless driver prints back into data, and runs the embedded book in process.
 * `Page` and `Vars` run the driver's `page` and `vars` commands and parse the output with
 * `ReadPage` and `ReadVariables`. `BookSession` opens a driver session in its constructor and
 * fails the test on any "error:" line from `Run`. `Quit` finishes the session once and reports the
 * platform's faults. `EditState` rewrites a state file between runs by loading it into a fresh
 * reading, applying the edit and saving it back.
 */
#include "tests/playthrough/book_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "book/glimmerdeep/embedded_book.h"
#include "book/state.h"
#include "book/variables.h"
#include "tools/drive/page_printer.h"

namespace qf::playthrough {
namespace {

// `"a \"b\""` read from `at` (on the opening quote); `at` ends past the closing quote.
std::string Unquote(std::string_view line, size_t& at) {
  std::string text;
  // If `at` is not on a quote, this returns an empty string and leaves `at` where it was. A
  // backslash makes the next character literal, so `"a \"b\""` reads as `a "b"`.
  if (at >= line.size() || line[at] != '"') return text;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    text += line[at];
  }
  ++at;
  return text;
}

// A trailing newline adds no empty last line, but blank lines between others are kept. The views
// point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Fields are taken by position and the filler words go into `word`. The paragraph is the second
// word, the mode the fourth and the return paragraph the sixth. The shell page is the eighth,
// followed by the four toolbar words. A flag is on only for an exact "…:on" word.
void ReadHeader(std::string_view line, PageView& page) {
  std::istringstream in{std::string(line)};
  std::string word, mode, toolbar, rtrn, prev, next;
  int shellPage = 0;
  in >> word >> page.paragraph >> word >> mode >> word >> page.returnParagraph >> word >> shellPage >> toolbar >> rtrn >>
      prev >> next;
  page.story = mode == "story";
  page.returnOn = rtrn == "Rtrn:on";
  page.prevOn = prev == "Prev:on";
  page.nextOn = next == "Next:on";
}

PageItem ReadItem(std::string_view line) {
  PageItem item;
  const size_t space = line.find(' ');
  item.kind = std::string(line.substr(0, space));
  if (space == std::string_view::npos) return item;
  size_t at = space + 1;
  if (item.kind == "text" || item.kind == "title") {
    item.text = Unquote(line, at);
  } else if (item.kind == "picture") {
    std::istringstream in{std::string(line.substr(at))};
    std::string placement;
    in >> item.resource >> placement;
    item.inLine = placement == "inline";
  } else if (item.kind == "button") {
    const size_t rowEnd = line.find(' ', at);
    item.row = std::stoi(std::string(line.substr(at, rowEnd - at)));
    at = rowEnd + 1;
    if (line.substr(at).starts_with("picture ")) {
      // 8 skips "picture ".
      item.resource = std::stoi(std::string(line.substr(at + 8)));
    } else {
      item.text = Unquote(line, at);
    }
  } else {
    item.text = std::string(line.substr(at));
  }
  return item;
}

}  // namespace

const book::Book& Glimmerdeep() {
  // The book is loaded on the first call and shared by every later caller. A failed load marks the
  // test as failed.
  static const std::unique_ptr<book::Book> book = [] {
    std::string why;
    auto loaded = book::Book::FromFile(book::EmbeddedBookFile(), &why);
    if (!loaded) ADD_FAILURE() << "the embedded book does not load: " << why;
    return loaded;
  }();
  return *book;
}

int Resource(int picture) { return book::PictureResource(Glimmerdeep(), picture); }

bool PageView::HasButton(std::string_view caption) const {
  for (const PageItem& item : items)
    if (item.kind == "button" && item.resource == 0 && item.text == caption) return true;
  return false;
}

std::vector<std::string> PageView::Captions() const {
  std::vector<std::string> captions;
  for (const PageItem& item : items)
    if (item.kind == "button" && item.resource == 0) captions.push_back(item.text);
  return captions;
}

std::vector<int> PageView::PictureButtons() const {
  std::vector<int> resources;
  for (const PageItem& item : items)
    if (item.kind == "button" && item.resource != 0) resources.push_back(item.resource);
  return resources;
}

std::vector<int> PageView::Pictures() const {
  std::vector<int> resources;
  for (const PageItem& item : items)
    if (item.kind == "picture") resources.push_back(item.resource);
  return resources;
}

std::string PageView::Text() const {
  std::string text;
  for (const PageItem& item : items) {
    if (item.kind == "text" || item.kind == "title") {
      text += item.text;
    } else if (item.kind != "bold" && !text.empty() && text.back() != ' ') {
      text += ' ';  // a break, a picture or a button parts the words
    }
  }
  return text;
}

PageView ReadPage(std::string_view printed) {
  PageView page;
  for (std::string_view line : Lines(printed)) {
    // "paragraph break" is a break item, not the page header.
    if (line.starts_with("paragraph ") && line != "paragraph break") {
      ReadHeader(line, page);
    } else if (line.starts_with("message ")) {
      // 8 is the length of "message ".
      size_t at = 8;
      page.messages.push_back(Unquote(line, at));
    } else if (!line.empty()) {
      page.items.push_back(ReadItem(line));
    }
  }
  return page;
}

Variables ReadVariables(std::string_view printed) {
  Variables variables;
  for (std::string_view line : Lines(printed)) {
    // The first character of each line is skipped before the number, value and possessed count are
    // read.
    std::istringstream in{std::string(line.substr(1))};
    VariableView variable;
    size_t number = 0;
    in >> number >> variable.value >> variable.possessed;
    std::string rest;
    std::getline(in, rest);
    // The rest of the line starts with a space, so the quoted name begins at index 1.
    size_t at = 1;
    variable.name = Unquote(rest, at);
    ++at;
    variable.printed = at < rest.size() && rest[at] == '"' ? Unquote(rest, at) : rest.substr(std::min(at, rest.size()));
    // Entries are placed by their number, and any numbers not printed stay default.
    if (variables.size() <= number) variables.resize(number + 1);
    variables[number] = variable;
  }
  return variables;
}

BookSession::BookSession(test::MemoryStateFile& file) : session_(Glimmerdeep(), file) {
  std::string out;
  // `Quit` does nothing unless the open succeeded.
  open_ = session_.Open(out);
  EXPECT_TRUE(open_) << out;
}

BookSession::~BookSession() { Quit(); }

void BookSession::Quit() {
  if (!open_) return;
  // This is cleared before finishing, so the destructor after an explicit `Quit` does not finish a
  // second time.
  open_ = false;
  session_.Finish();
  for (const std::string& fault : session_.platform().faults) ADD_FAILURE() << "platform fault: " << fault;
}

void BookSession::Run(std::string_view command) {
  std::string out;
  session_.Run(command, out);
  if (out.starts_with("error:") || out.find("\nerror:") != std::string::npos)
    ADD_FAILURE() << command << "\n" << out << "on\n" << drive::PrintPage(session_.reader(), session_.platform());
}

PageView BookSession::Page() {
  std::string out;
  session_.Run("page", out);
  return ReadPage(out);
}

Variables BookSession::Vars() {
  std::string out;
  session_.Run("vars", out);
  return ReadVariables(out);
}

void EditState(test::MemoryStateFile& file, const std::function<void(book::Reading&)>& edit) {
  book::Reading reading(Glimmerdeep());
  // If the load fails, the assertion returns here, so the edit is neither applied nor saved.
  ASSERT_TRUE(book::LoadState(reading, file));
  edit(reading);
  ASSERT_TRUE(book::SaveState(reading, file));
}

void ResumeOn(book::Reading& reading, int paragraph) {
  // Both paragraphs are set, so the resumed run stands on `paragraph`.
  reading.engine().currentParagraph = int16_t(paragraph);
  reading.engine().returnParagraph = int16_t(paragraph);
}

void SetValue(book::Reading& reading, int variable, int value) { book::StoreVariableValue(reading, variable, value); }

}  // namespace qf::playthrough
