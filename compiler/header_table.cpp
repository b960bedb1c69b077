/*
 * Reads the header table, where each line from ReadTableLines must be exactly an unquoted key, an
 * unquoted ':' and a value, and each key may appear only once. ReadValue looks the key up in the
 * text table, then the number table, then the font size, and checks the value before storing it
 * through a member pointer or a small store function. Anything wrong is reported to diagnostics
 * and that line is skipped, so its field keeps its default.
 */
#include "compiler/header_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "book/image_layout.h"
#include "compiler/table_lines.h"

namespace qf::compiler {
namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

struct TextKey {
  const char* key;
  // A member pointer, so one loop in ReadValue serves every text key.
  std::string HeaderSettings::*field;
};

constexpr TextKey kTextKeys[] = {
    {"title", &HeaderSettings::bookTitle},     {"menu", &HeaderSettings::menuName},
    {"language", &HeaderSettings::language},   {"rights", &HeaderSettings::rightsLine},
    {"author", &HeaderSettings::author},       {"blurb", &HeaderSettings::blurb},
    {"website", &HeaderSettings::webSite},     {"contact", &HeaderSettings::contactAddress},
    {"support", &HeaderSettings::supportAddress},
};

// Stores a checked whole number into its header field.
struct NumberKey {
  const char* key;
  int64_t lowest, highest;
  // Captureless lambdas convert to this plain function pointer, which lets the table stay
  // constexpr; each lambda casts the value to the width of its own field.
  void (*store)(HeaderSettings&, int64_t);
};

constexpr NumberKey kNumberKeys[] = {
    {"tab_step", 0, kInt32Max, [](HeaderSettings& h, int64_t v) { h.tabStep = int32_t(v); }},
    {"scroll_max", 0, kInt32Max, [](HeaderSettings& h, int64_t v) { h.scrollMax = int32_t(v); }},
    {"current_paragraph", 1, 250,
     [](HeaderSettings& h, int64_t v) { h.currentParagraph = int16_t(v); }},
    {"return_paragraph", 1, 250,
     [](HeaderSettings& h, int64_t v) { h.returnParagraph = int16_t(v); }},
    {"story_mode", 0, 1, [](HeaderSettings& h, int64_t v) { h.storyMode = int32_t(v); }},
    {"shell_page", 0, kInt32Max, [](HeaderSettings& h, int64_t v) { h.shellPage = int32_t(v); }},
    {"presents_picture", 0, INT16_MAX,
     [](HeaderSettings& h, int64_t v) { h.presentsPicture = int16_t(v); }},
    {"title_picture", 0, INT16_MAX,
     [](HeaderSettings& h, int64_t v) { h.titlePicture = int16_t(v); }},
};

bool ReadFontPoints(const Token& token, float& out) {
  if (token.quoted) return false;
  float value = 0;
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars must consume the whole token, so "12pt" stops at 'p' and is refused; "inf" and
  // "nan" parse but are refused by isfinite.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return false;
  // Zero and negative sizes are refused, as is anything above the layout's font limit.
  if (value <= 0 || value > book::layout::kMaxFontPoints) return false;
  out = value;
  return true;
}

void ReadValue(const std::string& key, const Token& value, std::string_view file, int line,
               HeaderSettings& header, Diagnostics& diagnostics) {
  // Problems with the value point at the value's column; an unknown key points at column 1
  // instead.
  Place at{line, value.column};
  for (const TextKey& text : kTextKeys) {
    if (key != text.key) continue;
    if (!value.quoted)
      diagnostics.Error(file, at, "the value of '" + key + "' must be a text in double quotes");
    else
      header.*text.field = value.text;
    return;
  }
  for (const NumberKey& number : kNumberKeys) {
    if (key != number.key) continue;
    // When ParseInteger yields no value, the field is left untouched and no further message is
    // added here.
    if (auto v = ParseInteger(value, number.lowest, number.highest, "'" + key + "'", file, line,
                              diagnostics))
      number.store(header, *v);
    return;
  }
  if (key == "font_points") {
    if (!ReadFontPoints(value, header.fontPoints))
      diagnostics.Error(file, at, "'font_points' must be a number above 0 and at most 1000");
    return;
  }
  diagnostics.Error(file, {line, 1}, "unknown header key '" + Shown(key) + "'");
}

}  // namespace

HeaderSettings ReadHeader(std::string_view file, std::string_view contents,
                          Diagnostics& diagnostics) {
  HeaderSettings header;
  std::set<std::string> seen;
  for (const TableLine& line : ReadTableLines(file, contents, diagnostics)) {
    const auto& t = line.tokens;
    // Exactly three tokens are required, so a line such as title: "A" "B" has four and is refused
    // whole.
    if (t.size() != 3 || t[0].quoted || t[1].text != ":" || t[1].quoted) {
      diagnostics.Error(file, line.at(), "expected 'key: value'");
      continue;
    }
    // The key is recorded before its value is checked, so a repeat is reported even when the first
    // value was rejected, and the second value is always ignored.
    if (!seen.insert(t[0].text).second) {
      diagnostics.Error(file, line.at(), "header key '" + Shown(t[0].text) + "' is given twice");
      continue;
    }
    ReadValue(t[0].text, t[2], file, line.line, header, diagnostics);
  }
  return header;
}

}  // namespace qf::compiler
