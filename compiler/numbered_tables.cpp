/*
 * Reads the picture, restart point and sound tables through one row walker, ForEachRow, which
 * takes lines from ReadTableLines, checks each line's leading number and hands the other tokens to
 * a lambda for that table. Each lambda appends exactly one entry for each accepted row, a
 * default-built one when the row is broken, so an entry's index in the returned vector equals its
 * number. A line whose number does not parse, is too large, or is out of order is skipped, and
 * `next` does not advance.
 */
#include "compiler/numbered_tables.h"

#include <string>

#include "book/image_layout.h"
#include "compiler/table_lines.h"

namespace qf::compiler {
namespace {

// Hands each line whose leading number is the next one in order to `row` (which sees the
// tokens after the number); reports the others. `row` returns false for a broken line.
template <class Row>
void ForEachRow(std::string_view file, std::string_view contents, int maxRows,
                std::string_view what, Diagnostics& diagnostics, Row row) {
  int next = 0;
  for (const TableLine& line : ReadTableLines(file, contents, diagnostics)) {
    // A number that does not parse gives nothing, and the line is skipped.
    auto n = ParseInteger(line.tokens[0], 0, INT32_MAX, std::string(what) + " number", file,
                          line.line, diagnostics);
    if (!n) continue;
    // The range is checked before the order: "sound 300" is reported as beyond the table, not as
    // out of order.
    if (*n >= maxRows) {
      diagnostics.Error(file, line.at(), std::string(what) + " " + std::to_string(*n) +
                                             " is beyond the table: at most " +
                                             std::to_string(maxRows));
      continue;
    }
    if (*n != next) {
      diagnostics.Error(file, line.at(), std::string(what) +
                                             "s are numbered consecutively from 0: expected " +
                                             std::to_string(next) + ", found " + std::to_string(*n));
      continue;
    }
    ++next;
    std::vector<Token> rest(line.tokens.begin() + 1, line.tokens.end());
    row(rest, line);
  }
}

}  // namespace

std::vector<PictureSpec> ReadPictures(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics) {
  std::vector<PictureSpec> pictures;
  ForEachRow(file, contents, kMaxPictures, "picture", diagnostics,
             [&](const std::vector<Token>& t, const TableLine& at) {
               int line = at.line;
               PictureSpec picture;
               // Three tokens must follow the number.
               if (t.size() != 3) {
                 diagnostics.Error(file, at.at(), "expected '<n> <resourceId> <width> <height>'");
               } else {
                 auto id = ParseInteger(t[0], 0, INT16_MAX, "the resource id", file, line, diagnostics);
                 auto w = ParseInteger(t[1], 0, INT16_MAX, "the width", file, line, diagnostics);
                 auto h = ParseInteger(t[2], 0, INT16_MAX, "the height", file, line, diagnostics);
                 // The three fields are parsed separately, so each bad one is reported, but the
                 // picture is filled in only when all three parse.
                 if (id && w && h) picture = {int16_t(*id), int16_t(*w), int16_t(*h)};
               }
               // Even a broken row adds an entry, so the table keeps its numbering.
               pictures.push_back(picture);
             });
  return pictures;
}

std::vector<RestartSpec> ReadRestarts(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics) {
  std::vector<RestartSpec> restarts;
  ForEachRow(file, contents, book::layout::kRestartCount, "restart point", diagnostics,
             [&](const std::vector<Token>& t, const TableLine& at) {
               int line = at.line;
               RestartSpec point;
               // The label must be a quoted token, and the reference must lie between 0 and
               // kParagraphCount - 1.
               if (t.size() != 2 || !t[1].quoted) {
                 diagnostics.Error(file, at.at(), "expected '<k> <paragraphRef> \"<label>\"'");
               } else if (auto ref = ParseInteger(t[0], 0, book::layout::kParagraphCount - 1,
                                                  "the paragraph reference", file, line,
                                                  diagnostics)) {
                 point = {int16_t(*ref), t[1].text};
               }
               restarts.push_back(point);
             });
  return restarts;
}

std::vector<SoundSpec> ReadSounds(std::string_view file, std::string_view contents,
                                  Diagnostics& diagnostics) {
  std::vector<SoundSpec> sounds;
  ForEachRow(file, contents, kMaxSounds, "sound", diagnostics,
             [&](const std::vector<Token>& t, const TableLine& at) {
               SoundSpec sound;
               // Only an unquoted "-" marks an empty entry; a quoted "-" is taken as a resource
               // name.
               bool empty = t.size() == 1 && !t[0].quoted && t[0].text == "-";
               if (t.size() == 1 && t[0].quoted)
                 sound = t[0].text;
               else if (!empty)
                 diagnostics.Error(file, at.at(), "expected '<s> \"<resource name>\"' or '<s> -'");
               sounds.push_back(sound);
             });
  return sounds;
}

}  // namespace qf::compiler
