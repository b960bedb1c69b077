/*
 * Formats and stores error and warning lines, and offers helpers that turn a byte offset into a
 * line and column, quote a short piece of source text, and group the digits of a number. Error and
 * Warning both go through Add, which caps each list on its own, so a flood of warnings never stops
 * errors from being recorded.
 */
#include "compiler/diagnostics.h"

#include <cstdio>

namespace qf::compiler {

void Diagnostics::Add(List& list, std::string_view kind, std::string_view file, Place place,
                      std::string_view message) {
  if (list.stopped) return;
  std::string where = std::string(file) + ":" + std::to_string(place.line) + ":" +
                      std::to_string(place.column) + ": " + std::string(kind) + ": ";
  // At exactly kMaxErrors lines the message is replaced by a closing notice, so a list holds at
  // most 101 lines; `stopped` then makes every later Add return at once.
  if (list.lines.size() == kMaxErrors) {
    list.lines.push_back(where + "too many " + std::string(kind) + "s; stopping here");
    list.stopped = true;
    return;
  }
  list.lines.push_back(where + std::string(message));
}

void Diagnostics::Error(std::string_view file, Place place, std::string_view message) {
  Add(errors_, "error", file, place, message);
}

void Diagnostics::Warning(std::string_view file, Place place, std::string_view message) {
  Add(warnings_, "warning", file, place, message);
}

Place PlaceOf(std::string_view text, size_t offset) {
  Place place;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

std::string Shown(std::string_view text) {
  constexpr size_t kMaxShown = 40;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (text.size() > kMaxShown) out += "...";
  return out;
}

std::string Grouped(long long number) {
  // Commas are placed by counting from the right: 1234567 has seven digits, so commas go before
  // indexes 1 and 4, giving 1,234,567.
  std::string digits = std::to_string(number < 0 ? -number : number);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}

}  // namespace qf::compiler
