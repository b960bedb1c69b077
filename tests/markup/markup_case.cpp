/*
 * Turns a .case file into a MarkupCase: lines are split at "== " marks into sections, the first
 * holding the free description, and each later section fills one member by its name (commands,
 * expect, values, or a book file). Faults are not thrown but kept as one "file:line: ..." message,
 * so a bad file still yields a case whose test fails with that text. A default header is supplied
 * when the case gives none.
 */
#include "tests/markup/markup_case.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSectionMark = "== ";
// Without a header of its own a case opens on paragraph 2, with no splash before it.
constexpr const char* kDefaultHeader = "shell_page: 0\n";

// "blank_in_title_mode" names the test BlankInTitleMode.
std::string TestName(const std::string& stem) {
  // Each run of characters that are not letters or digits is dropped and the next one upper-cased,
  // the first one included, so "a-b" gives "AB".
  std::string name;
  bool upper = true;
  for (char c : stem) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      upper = true;
      continue;
    }
    name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

bool IsBookFile(const std::string& name) {
  static const char* const kTables[] = {"header.txt", "variables.txt", "pictures.txt", "restarts.txt",
                                        "sounds.txt", "chunks.txt"};
  return std::find(std::begin(kTables), std::end(kTables), name) != std::end(kTables) ||
         (name.starts_with("paragraphs/") && name.ends_with(".qf"));
}

// "%3 25": variable 3 starts at 25.
bool ReadValue(const std::string& line, std::pair<int, int>& value) {
  std::istringstream in(line);
  char percent = 0;
  std::string rest;
  // Exactly three items must be read: a first character other than '%' or any trailing word makes
  // the line fail.
  return in >> percent >> value.first >> value.second && percent == '%' && !(in >> rest);
}

struct Section {
  std::string name;
  int line = 0;  // of its mark
  std::vector<std::string> lines;
};

std::vector<Section> Sections(std::istream& in) {
  // Section 0 catches every line before the first mark, so those lines never need a name.
  std::vector<Section> sections(1);  // the first holds the description
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // A trailing carriage return is dropped so files with CRLF endings read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kSectionMark)) {
      sections.push_back({line.substr(kSectionMark.size()), number, {}});
    } else {
      sections.back().lines.push_back(line);
    }
  }
  // Blank lines between sections are for the eye.
  for (Section& section : sections)
    while (!section.lines.empty() && section.lines.back().empty()) section.lines.pop_back();
  return sections;
}

}  // namespace

MarkupCase ReadMarkupCase(const fs::path& file) {
  MarkupCase c{TestName(file.stem().string()), file, {}, {}, {}, {}, {}};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    c.problem = file.string() + ": cannot be read";
    return c;
  }
  const auto fail = [&](int line, const std::string& what) {
    // Only the first fault is kept; later calls leave it as it is.
    if (c.problem.empty()) c.problem = file.string() + ":" + std::to_string(line) + ": " + what;
  };
  bool hasCommands = false, hasExpected = false;
  const std::vector<Section> sections = Sections(in);
  for (size_t k = 1; k < sections.size(); ++k) {
    const Section& s = sections[k];
    std::string text;
    for (const std::string& line : s.lines) text += line + "\n";
    if (s.name == "commands") {
      c.commands = s.lines;
      hasCommands = true;
    } else if (s.name == "expect") {
      c.expected = text;
      hasExpected = true;
    } else if (s.name == "values") {
      for (size_t row = 0; row < s.lines.size(); ++row) {
        std::pair<int, int> value;
        if (ReadValue(s.lines[row], value)) {
          c.values.push_back(value);
        } else if (!s.lines[row].empty()) {
          fail(s.line + int(row) + 1, "a value is written %VARIABLE VALUE, not " + s.lines[row]);
        }
      }
    } else if (IsBookFile(s.name) && !c.book.count(s.name)) {
      c.book[s.name] = text;
    } else {
      fail(s.line, "no section " + s.name + " (book files, values, commands and expect)");
    }
  }
  if (!c.book.count("header.txt")) c.book["header.txt"] = kDefaultHeader;
  if (!hasCommands) fail(int(sections.size() > 1 ? sections.back().line : 1), "no commands section");
  if (!hasExpected) fail(int(sections.size() > 1 ? sections.back().line : 1), "no expect section");
  return c;
}

std::vector<MarkupCase> ReadMarkupCases(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".case") files.push_back(entry.path());
  // The directory iterator gives no order, so sorting keeps the list of tests the same from run to
  // run.
  std::sort(files.begin(), files.end());
  std::vector<MarkupCase> cases;
  for (const fs::path& file : files) cases.push_back(ReadMarkupCase(file));
  return cases;
}

}  // namespace qf::test
