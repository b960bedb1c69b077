/*
 * Splits a table file into lines and each line into tokens, and parses integer tokens.
 * ReadTableLines numbers lines from 1, skips lines holding a NUL byte, and passes each remaining
 * line to a LineCutter. The cutter walks the line once with a cursor. ParseInteger checks that a
 * token is a whole decimal within a range, and reports any failure at that token's column.
 */
#include "compiler/table_lines.h"

#include <charconv>

namespace qf::compiler {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

class LineCutter {
public:
  LineCutter(std::string_view text, std::string_view file, int line, Diagnostics& diagnostics)
      : text_(text), file_(file), line_(line), diagnostics_(diagnostics) {}

  // False when the line holds a broken text; it is reported then.
  bool Cut(std::vector<Token>& tokens) {
    // SkipBlanks leaves at_ on the next non-blank character, or returns false at the end of the
    // line.
    while (SkipBlanks()) {
      char c = text_[at_];
      // Columns are 1-based, so a token starting at index 0 gets column 1.
      int column = int(at_) + 1;
      // A # starts a comment only where a token would start: BareWord does not stop at #, so in a#
      // b the word a# is kept.
      if (c == '#') break;  // the rest of the line is a comment
      if (c == ':') {
        tokens.push_back({false, ":", column});
        // A colon is always a token of its own, even inside a word: a:b cuts to a, :, b.
        ++at_;
      } else if (c == '"') {
        Token token{true, {}, column};
        if (!QuotedText(token.text)) return false;
        tokens.push_back(std::move(token));
      } else {
        tokens.push_back({false, BareWord(), column});
      }
    }
    return true;
  }

private:
  bool SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    return at_ < text_.size();
  }

  std::string BareWord() {
    size_t start = at_;
    while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '"' && text_[at_] != ':')
      ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  bool QuotedText(std::string& out) {
    // The opening quote's place is kept so that an unclosed text is reported where it began.
    Place opening{line_, int(at_) + 1};
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash may only escape a quote or another backslash; a backslash at the line's end
      // falls through to the error.
      if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\\')) {
        out += text_[at_++];
        continue;
      }
      // at_ is already past the backslash, so int(at_) is the backslash's own 1-based column.
      diagnostics_.Error(file_, {line_, int(at_)}, "only \\\" and \\\\ may follow a backslash in a text");
      return false;
    }
    diagnostics_.Error(file_, opening, "text not closed: a double quote is missing at the end");
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string_view file_;
  int line_;
  Diagnostics& diagnostics_;
};

}  // namespace

std::vector<TableLine> ReadTableLines(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics) {
  std::vector<TableLine> lines;
  int number = 0;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view text = contents.substr(start, end - start);
    // start moves past the newline, so a file ending in a newline yields no empty last line.
    start = end + 1;
    ++number;
    // The line still counts in the numbering, so later lines keep their true numbers.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
      diagnostics.Error(file, {number, int(nul) + 1}, "a NUL byte is not allowed in a table file");
      continue;
    }
    TableLine line{number, {}};
    // A line with a broken text is dropped whole, including any tokens cut before the fault.
    if (!LineCutter(text, file, number, diagnostics).Cut(line.tokens)) continue;
    // Blank and comment-only lines give no tokens and are left out, so every returned line has a
    // tokens[0].
    if (!line.tokens.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<int64_t> ParseInteger(const Token& token, int64_t lowest, int64_t highest,
                                    std::string_view what, std::string_view file, int line,
                                    Diagnostics& diagnostics) {
  const std::string& s = token.text;
  int64_t value = 0;
  // from_chars accepts a leading minus but no plus or blanks, and overflow sets ec. Requiring end
  // to reach the last character rejects 12x.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  bool whole = !token.quoted && !s.empty() && ec == std::errc() && end == s.data() + s.size();
  if (!whole || value < lowest || value > highest) {
    diagnostics.Error(file, {line, token.column}, std::string(what) + " must be a whole number from " +
                                      std::to_string(lowest) + " to " + std::to_string(highest) +
                                      ", not '" + Shown(s) + "'");
    return std::nullopt;
  }
  return value;
}

}  // namespace qf::compiler
