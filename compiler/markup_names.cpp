#include "compiler/markup_names.h"

#include <algorithm>
#include <cctype>

#include "book/image_layout.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A name, whether it stands alone or in a (name, variable) entry.
std::string_view NameOf(std::string_view name) { return name; }
std::string_view NameOf(const std::pair<std::string_view, int>& entry) { return entry.first; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Unwrapped(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    if (!IsSpace(name[i])) {
      out += name[i++];
      continue;
    }
    size_t start = i;
    while (i < name.size() && IsSpace(name[i])) ++i;
    std::string_view run = name.substr(start, i - start);
    out += run.find('\n') == std::string_view::npos ? std::string(run) : std::string(" ");
  }
  return out;
}

}  // namespace

MarkupNames::MarkupNames(const std::vector<VariableSpec>& variables)
    : variableCount_(int(variables.size())) {
  numbers_.reserve(variables.size());
  for (size_t v = 0; v < variables.size(); ++v)
    if (!variables[v].name.empty()) numbers_.emplace_back(variables[v].name, int(v));
  std::sort(numbers_.begin(), numbers_.end());
}

bool MarkupNames::StartsNamedForm(std::string_view text, size_t at) {
  return text[at] == '@' || (text[at] == '%' && at + 1 < text.size() && text[at + 1] == '{');
}

MarkupNames::Translation MarkupNames::Translate(std::string_view text, size_t at,
                                                bool inCondition) const {
  Translation t = text[at] == '@' ? Paragraph(text, at) : Variable(text, at);
  if (t.error.empty()) t.error = GluedError(text, at, t, inCondition);
  // A digit before @N is read into the target too: 1@5 would lead to 14.
  if (t.error.empty() && text[at] == '@' && at > 0 && IsDigit(text[at - 1]))
    t.error = "'" + Shown(text.substr(at - 1, t.length + 1)) + "' would be read as '" +
              text[at - 1] + t.raw + "': a digit right before a named form joins its number";
  if (!t.error.empty()) t.raw.clear();
  return t;
}

// The reader reads the number a form becomes up to the first character that is no digit,
// '+' or '-' (a condition passes over letters and signs and goes on adding digits), so
// what stands right after the form must not be one of them: %{Turns}0 would be %1470.
// In a condition x, y and X after a variable are its comparison.
std::string MarkupNames::GluedError(std::string_view text, size_t at, const Translation& t,
                                    bool inCondition) {
  const size_t next = at + t.length;
  if (next >= text.size()) return "";
  const char c = text[next];
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  const bool operatorLetter = inCondition && text[at] == '%' && (c == 'x' || c == 'y' || c == 'X');
  const std::string written = "'" + Shown(text.substr(at, t.length + 1)) + "'";
  if (IsDigit(c))
    return written + " would be read as '" + t.raw + c +
           "': a digit right after a named form joins its number";
  if (c == '+' || c == '-')
    return written + ": a '" + c + "' right after a named form is read into its number";
  if (letter && !operatorLetter)
    return written + ": a letter right after a named form stands where its number is read; "
                     "leave a blank after the form";
  return "";
}

// The name runs to the '}'; a '<' or '>' first means the '}' is missing, and the form
// stops there so that the command around it is still read. A name may be wrapped like a
// quoted caption: white space that breaks the line reads as one blank.
MarkupNames::Translation MarkupNames::Variable(std::string_view text, size_t at) const {
  size_t end = text.find_first_of("}<>", at + 2);
  if (end == std::string_view::npos || text[end] != '}') {
    size_t length = (end == std::string_view::npos ? text.size() : end) - at;
    return {"", length, "'" + Shown(text.substr(at, length)) + "' has no closing '}'"};
  }
  std::string name = Unwrapped(text.substr(at + 2, end - at - 2));
  std::string written = "%{" + Shown(name) + "}";
  size_t length = end + 1 - at;
  const auto [first, last] = std::equal_range(
      numbers_.begin(), numbers_.end(), name,
      [](const auto& a, const auto& b) { return NameOf(a) < NameOf(b); });
  if (first == last) {
    std::string message = written + " names no variable of the table";
    for (const auto& entry : numbers_)
      if (SameIgnoringCase(entry.first, name))
        return {"", length, message + "; names keep their case: %{" + Shown(entry.first) + "}?"};
    return {"", length, message};
  }
  if (last - first > 1)
    return {"", length, written + " is ambiguous: variables %" + std::to_string(first->second) +
                            " and %" + std::to_string((first + 1)->second) +
                            " share the name; write the number"};
  return {"%" + std::to_string(first->second), length, ""};
}

MarkupNames::Translation MarkupNames::Paragraph(std::string_view text, size_t at) {
  size_t end = at + 1;
  long long number = 0;
  for (; end < text.size() && IsDigit(text[end]); ++end)
    if (number < 1000000) number = number * 10 + (text[end] - '0');
  size_t length = end - at;
  if (length == 1) return {"", 1, "'@' must be followed by a paragraph number, 1 to 250"};
  if (number < 1 || number > book::layout::kParagraphCount)
    return {"", length, "'" + Shown(text.substr(at, length)) +
                            "' names no paragraph: paragraph numbers run from 1 to 250"};
  return {std::to_string(number - 1), length, ""};
}

}  // namespace qf::compiler
