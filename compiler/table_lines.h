#pragma once
// The shape shared by the table files: one record per line, `#` comments, blank lines
// ignored, bare words and double-quoted texts (with \" and \\ escapes), `:` on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/diagnostics.h"

namespace qf::compiler {

struct Token {
  bool quoted = false;
  std::string text;  // a quoted text without its quotes, escapes resolved
  int column = 1;    // where it starts on its line
};

struct TableLine {
  int line = 0;  // 1-based line number in the file
  std::vector<Token> tokens;

  Place at(size_t token = 0) const { return {line, tokens.at(token).column}; }
};

// Every line of `contents` that holds a record. A line with a broken text is reported
// and left out.
std::vector<TableLine> ReadTableLines(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics);

// A decimal integer within [lowest, highest], or nothing (reported as `what`, at the
// token on line `line`).
std::optional<int64_t> ParseInteger(const Token& token, int64_t lowest, int64_t highest,
                                    std::string_view what, std::string_view file, int line,
                                    Diagnostics& diagnostics);

}  // namespace qf::compiler
