#pragma once
// One markup case read from its file: the small book it plays, the reading it starts
// from, the driver commands and what the driver must print for them. README.md in this
// folder gives the format.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qf::test {

struct MarkupCase {
  std::string name;                              // the test's name, from the file's
  std::filesystem::path file;
  std::map<std::string, std::string> book;       // book source files by name
  std::vector<std::pair<int, int>> values;       // variable, value, before the run
  std::vector<std::string> commands;
  std::string expected;                          // the driver's output, line by line
  std::string problem;                           // "file:line: ..." when the file is not a case
};

inline void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.file.filename().string(); }

MarkupCase ReadMarkupCase(const std::filesystem::path& file);
// Every *.case file of the folder, in name order.
std::vector<MarkupCase> ReadMarkupCases(const std::filesystem::path& folder);

}  // namespace qf::test
