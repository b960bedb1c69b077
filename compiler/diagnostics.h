#pragma once
// Collects `file:line:column: error: message` and `... warning: ...` lines. Errors refuse
// the book; warnings are reported and the book is written. Hostile input can produce a
// message per line, so each list stops growing after a bound and says that it stopped.
#include <string>
#include <string_view>
#include <vector>

namespace qf::compiler {

// Where a message points: 1-based line and column (in bytes) of the file.
struct Place {
  int line = 1;
  int column = 1;
};

class Diagnostics {
public:
  static constexpr size_t kMaxErrors = 100;

  void Error(std::string_view file, Place place, std::string_view message);
  void Warning(std::string_view file, Place place, std::string_view message);
  bool empty() const { return errors_.lines.empty(); }  // no errors; warnings do not count
  size_t count() const { return errors_.lines.size(); }
  bool stopped() const { return errors_.stopped; }
  std::vector<std::string> Take() { return std::move(errors_.lines); }
  std::vector<std::string> TakeWarnings() { return std::move(warnings_.lines); }

private:
  struct List {
    std::vector<std::string> lines;
    bool stopped = false;
  };
  static void Add(List& list, std::string_view kind, std::string_view file, Place place,
                  std::string_view message);

  List errors_, warnings_;
};

// The place of byte `offset` of `text`.
Place PlaceOf(std::string_view text, size_t offset);

// A piece of source text fit to quote in a message: short, with unprintable bytes escaped.
std::string Shown(std::string_view text);

// 65535 -> "65,535": limits read more easily with separators.
std::string Grouped(long long number);

}  // namespace qf::compiler
