#pragma once
// Collects `file:line: message` errors. Hostile input can produce an error per line, so
// the list stops growing after a bound and says that it stopped.
#include <string>
#include <string_view>
#include <vector>

namespace qf::bookc {

class Diagnostics {
public:
  static constexpr size_t kMaxErrors = 100;

  void Error(std::string_view file, int line, std::string_view message);
  bool empty() const { return errors_.empty(); }
  size_t count() const { return errors_.size(); }
  std::vector<std::string> Take() { return std::move(errors_); }

private:
  std::vector<std::string> errors_;
  bool stopped_ = false;
};

// A piece of source text fit to quote in a message: short, with unprintable bytes escaped.
std::string Shown(std::string_view text);

// 65535 -> "65,535": limits read more easily with separators.
std::string Grouped(long long number);

}  // namespace qf::bookc
