#pragma once
// The all-numbers twin of a book source: every named form (%{Name}, @N) that stands where
// the compiler translates it written as the number it stands for. Read here on its own,
// from the format's description, so that the compiler's reading is checked against it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"

namespace qf::fuzz {

class NamedTwin {
public:
  using Names = std::map<std::string, std::vector<int>, std::less<>>;  // name -> its variables

  explicit NamedTwin(const Names& names) : names_(names) {}

  // The twin of the paragraph files, or nothing when a form must refuse the book: it
  // names nothing (or two variables, or no paragraph 1..250), or the character right
  // after it would run into its number.
  std::optional<compiler::BookSource> Of(const compiler::BookSource& source) const {
    compiler::BookSource twin = source;
    for (auto& [name, text] : twin.files) {
      if (!name.starts_with("paragraphs/")) continue;
      std::optional<std::string> numbers = Paragraph(text);
      if (!numbers) return std::nullopt;
      text = std::move(*numbers);
    }
    return twin;
  }

private:
  enum class Mode { Text, Command, Quote };

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  // Walks the markup as the reader's commands are cut: text, commands, quoted texts,
  // typed answers of S, comment lines.
  std::optional<std::string> Paragraph(std::string_view text) const {
    std::string out;
    Mode mode = Mode::Text;
    bool lineStart = true, inAnswer = false;
    size_t commandStart = 0;
    for (size_t at = 0; at < text.size();) {
      const char c = text[at];
      if (mode == Mode::Quote && IsSpace(c)) {
        out += c;
        ++at;
        continue;
      }
      if (IsSpace(c)) {
        if (c == '\n') lineStart = true;
        out += c;
        ++at;
        continue;
      }
      if (lineStart && c == '#' && mode == Mode::Text) {
        const size_t end = std::min(text.find('\n', at), text.size());
        out += text.substr(at, end - at);
        at = end;
        continue;
      }
      lineStart = false;
      const bool form = c == '@' || (c == '%' && at + 1 < text.size() && text[at + 1] == '{');
      if (mode == Mode::Command && !inAnswer && form && c != '\0') {
        const char letter = commandStart + 1 < text.size() ? text[commandStart + 1] : '\0';
        std::optional<size_t> end = Form(text, at, letter == 'O' || letter == 'o', out);
        if (!end) return std::nullopt;
        at = *end;
        continue;
      }
      out += c;
      if (mode == Mode::Text) {
        if (c == '<') mode = Mode::Command, commandStart = at;
      } else if (c == '"') {
        mode = mode == Mode::Quote ? Mode::Command : Mode::Quote;
      } else if (c == '>') {
        mode = Mode::Text, inAnswer = false;
      } else if (c == '<') {
        mode = Mode::Command, commandStart = at, inAnswer = false;
      } else if (mode == Mode::Command && commandStart + 1 < text.size() && text[commandStart + 1] == 'S') {
        if (c == '(') inAnswer = true;
        if (c == ')') inAnswer = false;
      }
      ++at;
    }
    return out;
  }

  // Appends the number of the form at text[at]; returns where the form ends, or nothing
  // when it must refuse the book.
  std::optional<size_t> Form(std::string_view text, size_t at, bool inCondition, std::string& out) const {
    size_t end;
    std::string number;
    if (text[at] == '@') {
      if (at > 0 && IsDigit(text[at - 1])) return std::nullopt;  // 1@5 would lead to 14
      end = at + 1;
      long value = 0;
      while (end < text.size() && IsDigit(text[end]) && value <= 250) value = value * 10 + (text[end++] - '0');
      if (end < text.size() && IsDigit(text[end])) return std::nullopt;  // far beyond 250
      if (value < 1 || value > 250) return std::nullopt;
      number = std::to_string(value - 1);
    } else {
      const size_t close = text.find_first_of("}<>", at + 2);
      if (close == std::string_view::npos || text[close] != '}') return std::nullopt;
      const auto found = names_.find(Unwrapped(text.substr(at + 2, close - at - 2)));
      if (found == names_.end() || found->second.size() != 1) return std::nullopt;
      number = "%" + std::to_string(found->second[0]);
      end = close + 1;
    }
    if (end < text.size()) {
      const char next = text[end];
      const bool comparison = inCondition && text[at] == '%' && (next == 'x' || next == 'y' || next == 'X');
      if (IsDigit(next) || next == '+' || next == '-' || (IsLetter(next) && !comparison)) return std::nullopt;
    }
    out += number;
    return end;
  }

  // White space that breaks a line reads as one blank; other runs stay as written.
  static std::string Unwrapped(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
      if (!IsSpace(name[i])) {
        out += name[i++];
        continue;
      }
      const size_t start = i;
      while (i < name.size() && IsSpace(name[i])) ++i;
      const std::string_view run = name.substr(start, i - start);
      out += run.find('\n') == std::string_view::npos ? std::string(run) : std::string(" ");
    }
    return out;
  }

  const Names& names_;
};

}  // namespace qf::fuzz
