/*
 * Parses the artwork list into BitmapLine records and gives the names of rendered files.
 * ParseBitmapList splits the text at newlines and numbers every line, comments included. It
 * records the latest "## " title as the section and skips blank and '#' lines. It then reads each
 * remaining line's fields with ReadLine and checks the id against the lines already kept with
 * CheckUnique. The first complaint ends the parse.
 */
#include "resources/bitmap_list.h"

#include <charconv>
#include <utility>

namespace qf::resources {
namespace {

std::string_view Trim(std::string_view s) {
  // '\r' counts as blank, so CRLF lines read like LF lines.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next blank-separated field.
std::string_view NextField(std::string_view& rest) {
  rest = Trim(rest);
  // Only a space or a tab splits fields; Trim has already removed the leading blanks.
  size_t end = rest.find_first_of(" \t");
  std::string_view field = rest.substr(0, end);
  // With no blank left, the field was the last one and rest becomes empty.
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  return field;
}

bool ReadInt(std::string_view field, int low, int high, int* value) {
  // from_chars takes no leading '+' or blank, and the end check rejects trailing text such as
  // "12px"; "-5" parses but fails the range, since low is 1.
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), *value);
  return ec == std::errc() && end == field.data() + field.size() && *value >= low &&
         *value <= high;
}

bool ReadGround(std::string_view field, Ground* ground) {
  static constexpr std::pair<std::string_view, Ground> kNames[] = {
      {"white", Ground::White}, {"clear", Ground::Clear}, {"icon", Ground::Icon}};
  for (const auto& [name, value] : kNames) {
    if (field == name) {
      *ground = value;
      return true;
    }
  }
  return false;
}

// Reads the fields of one line; returns the complaint, empty when the line is sound.
std::string ReadLine(std::string_view text, BitmapLine* line) {
  if (!ReadInt(NextField(text), 1, kMaxResourceId, &line->id)) return "bad resource id";
  if (!ReadInt(NextField(text), 1, kMaxBitmapSide, &line->width)) return "bad width";
  if (!ReadInt(NextField(text), 1, kMaxBitmapSide, &line->height)) return "bad height";
  if (!ReadGround(NextField(text), &line->ground)) return "ground must be white, clear or icon";
  // The role is everything after the ground, with inner blanks kept.
  line->role = std::string(Trim(text));
  if (line->role.empty()) return "missing role";
  if (line->ground == Ground::Icon && line->width != line->height) return "icon sizes are square";
  return {};
}

// An id names either one bitmap or one icon with distinct sizes.
std::string CheckUnique(const std::vector<BitmapLine>& lines, const BitmapLine& line) {
  for (const BitmapLine& other : lines) {
    if (other.id != line.id) continue;
    // Only two icon lines may share an id; any other pair is a duplicate.
    if (other.ground != Ground::Icon || line.ground != Ground::Icon)
      return "resource id " + std::to_string(line.id) + " already listed on line " +
             std::to_string(other.lineNumber);
    // Icon sizes are square, so equal widths mean the same size.
    if (other.width == line.width) return "icon size listed twice";
  }
  return {};
}

}  // namespace

std::optional<std::vector<BitmapLine>> ParseBitmapList(std::string_view text, std::string* error) {
  std::vector<BitmapLine> lines;
  std::string section;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before the comment check, so the number in a message matches the line in the file.
    ++number;
    // The title line is itself a comment and is skipped just below.
    if (raw.starts_with("## ")) section = std::string(Trim(raw.substr(3)));
    if (raw.empty() || raw.front() == '#') continue;
    BitmapLine line;
    line.lineNumber = number;
    line.section = section;
    std::string complaint = ReadLine(raw, &line);
    // Uniqueness is checked only for a sound line, and only against lines already accepted.
    if (complaint.empty()) complaint = CheckUnique(lines, line);
    if (!complaint.empty()) {
      *error = "line " + std::to_string(number) + ": " + complaint;
      return std::nullopt;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string RenderedFileName(const BitmapLine& line, int scale) {
  std::string name = std::to_string(line.id);
  if (line.ground == Ground::Icon) name += "_" + std::to_string(line.width);
  else if (scale != 1) name += "@" + std::to_string(scale) + "x";
  return name + ".png";
}

}  // namespace qf::resources
