/*
 * Reads picture_words.txt into one saying per bitmap. ReadTableLines yields each record, and
 * ReadPictureWords checks its picture number against the pictures table and against earlier lines.
 * WordsReader then turns the record's one or two form-and-words pairs into a PictureSaying.
 * Pictures that share a resource id are kept once, after a check that they say the same thing. The
 * sayings come out in resource id order, because byBitmap is an ordered map.
 */
#include "compiler/picture_words_table.h"

#include <map>
#include <optional>
#include <string>

#include "compiler/table_lines.h"

namespace qf::compiler {
namespace {

// Pairs a keyword of the file with the in-line form it selects; own selects Nothing, meaning the
// words go on a line of their own.
struct Form {
  const char* keyword;
  book::InLine inLine;  // Nothing: the words on a line of its own
};

constexpr Form kForms[] = {{"line", book::InLine::Words},
                           {"count", book::InLine::Counted},
                           {"join", book::InLine::Joins},
                           {"own", book::InLine::Nothing}};

// A quoted token is never taken as a keyword, so "line" written in quotes fails as a form.
const Form* FormOf(const Token& token) {
  if (token.quoted) return nullptr;
  for (const Form& form : kForms)
    if (token.text == form.keyword) return &form;
  return nullptr;
}

// Compares everything a saying carries except resourceId, which is equal for the pictures compared
// here.
bool SameSaying(const book::PictureSaying& a, const book::PictureSaying& b) {
  return a.inLine == b.inLine && a.inLineWords == b.inLineWords && a.ownLineWords == b.ownLineWords;
}

class WordsReader {
public:
  WordsReader(std::string_view file, Diagnostics& diagnostics) : file_(file), d_(diagnostics) {}

  // The saying of one line, or nothing when it is broken (and reported).
  std::optional<book::PictureSaying> Saying(const TableLine& line) {
    book::PictureSaying saying;
    bool inLine = false, own = false;
    const std::vector<Token>& t = line.tokens;
    // A record is the picture number followed by one or two form-and-words pairs, hence 3 or 5
    // tokens. With 5 tokens the loop visits k = 1 and k = 3.
    if (t.size() != 3 && t.size() != 5) return Broken(line, 0);
    for (size_t k = 1; k + 1 < t.size(); k += 2) {
      const Form* form = FormOf(t[k]);
      if (!form || !t[k + 1].quoted) return Broken(line, k);
      const std::string& words = t[k + 1].text;
      if (words.size() > kLongestPictureWords) {
        d_.Error(file_, line.at(k + 1), "words longer than " + std::to_string(kLongestPictureWords) + " characters");
        return std::nullopt;
      }
      const bool isOwn = form->inLine == book::InLine::Nothing;
      // The two flags track which half is filled. A line may give one in-line form and one own, in
      // either order, but not two of either kind.
      if ((isOwn && own) || (!isOwn && inLine)) {
        d_.Error(file_, line.at(k), isOwn ? "a second 'own': a picture says one thing on a line of its own"
                                          : "a second of 'line', 'count' and 'join': a picture says one thing in a line");
        return std::nullopt;
      }
      // Only join may carry empty words; any other empty form is rejected.
      if (form->inLine != book::InLine::Joins && words.empty()) {
        d_.Error(file_, line.at(k + 1), "empty words: leave the form out for a picture that says nothing");
        return std::nullopt;
      }
      (isOwn ? own : inLine) = true;
      if (isOwn) {
        saying.ownLineWords = words;
      } else {
        saying.inLine = form->inLine;
        saying.inLineWords = words;
      }
    }
    return saying;
  }

private:
  // Reports the shape error at the token where the shape went wrong, or at token 0 when the token
  // count is wrong. It returns nullopt so that Saying can return the result directly.
  std::nullopt_t Broken(const TableLine& line, size_t token) {
    d_.Error(file_, line.at(token),
             "expected '<picture> line|count|join \"<words>\"', '<picture> own \"<words>\"' or both");
    return std::nullopt;
  }

  std::string_view file_;
  Diagnostics& d_;
};

}  // namespace

std::vector<book::PictureSaying> ReadPictureWords(std::string_view file, std::string_view contents,
                                                  const std::vector<PictureSpec>& pictures,
                                                  Diagnostics& diagnostics) {
  WordsReader reader(file, diagnostics);
  // Maps each picture number to the first line that gave its words, for the duplicate message.
  std::map<int, int> lineOfPicture;
  // Pictures that show one bitmap are one picture to the page: they must say the same.
  std::map<int16_t, std::pair<int, book::PictureSaying>> byBitmap;
  for (const TableLine& line : ReadTableLines(file, contents, diagnostics)) {
    // Only the int16 bound is applied here; the tighter limit, the size of the pictures table, is
    // checked next.
    const auto picture = ParseInteger(line.tokens[0], 0, INT16_MAX, "the picture number", file, line.line, diagnostics);
    if (!picture) continue;
    if (*picture >= int64_t(pictures.size())) {
      diagnostics.Error(file, line.at(), "picture " + std::to_string(*picture) + " is not in pictures.txt");
      continue;
    }
    // The emplace both records the line and detects a repeat: when the picture is already present,
    // given points at its earlier line.
    const auto [given, first] = lineOfPicture.emplace(int(*picture), line.line);
    if (!first) {
      diagnostics.Error(file, line.at(), "picture " + std::to_string(*picture) + " already has its words on line " +
                                             std::to_string(given->second));
      continue;
    }
    std::optional<book::PictureSaying> saying = reader.Saying(line);
    if (!saying) continue;
    // The resource id is filled in before grouping, since pictures are grouped by the bitmap they
    // show.
    saying->resourceId = pictures[size_t(*picture)].resourceId;
    const auto [known, fresh] = byBitmap.emplace(saying->resourceId, std::make_pair(int(*picture), *saying));
    // The first picture to name a bitmap keeps its saying. A later picture that differs is
    // reported but never stored.
    if (!fresh && !SameSaying(known->second.second, *saying))
      diagnostics.Error(file, line.at(), "picture " + std::to_string(*picture) + " shows the bitmap of picture " +
                                             std::to_string(known->second.first) + ", which says otherwise");
  }
  std::vector<book::PictureSaying> sayings;
  for (auto& [bitmap, entry] : byBitmap) sayings.push_back(std::move(entry.second));
  return sayings;
}

}  // namespace qf::compiler
