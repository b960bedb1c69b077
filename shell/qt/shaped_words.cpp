#include "shell/qt/shaped_words.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTextLine>
#include <algorithm>
#include <climits>
#include <cmath>

namespace qf::shell::qt {
namespace {

bool Exact(qreal value) { return qreal(float(value)) == value; }

}  // namespace

void ShapedWords::Use(const QFont& font) {
  if (used_ && font == font_) return;
  used_ = true;
  font_ = font;
  rawFont_ = QRawFont::fromFont(font);
  const QFontMetricsF metrics(font);
  height_ = metrics.ascent() + metrics.descent();
  inks_.fill(Ink{});
  Restart();
}

void ShapedWords::Restart() {
  index_.Clear();
  glyphCount_ = 0;
}

const ShapedWords::Word& ShapedWords::Shape(const QFont& font, std::string_view word) {
  Use(font);
  if (const uint32_t found = index_.Find(word); found != WordIndex::kNone) return words_[found];
  if (glyphCount_ + word.size() * 2 + 8 > kMostGlyphs) Restart();
  if (!words_) {
    words_ = std::make_unique_for_overwrite<Word[]>(WordIndex::kMostWords);
    glyphs_ = std::make_unique_for_overwrite<quint16[]>(kMostGlyphs);
    xs_ = std::make_unique_for_overwrite<float[]>(kMostGlyphs);
  }
  last_ = ShapeNew(word);
  // Shaping a word twice gives the same glyphs: a word too long to keep is still drawn.
  if (word.size() > kLongestKept) return last_;
  uint32_t number = index_.Add(word);
  if (number == WordIndex::kNone) {
    // Full: start again, keeping only this word's glyphs, which it has just shaped.
    const Word shaped = last_;
    for (uint16_t i = 0; i < shaped.count; ++i) {
      glyphs_[i] = glyphs_[shaped.first + i];
      xs_[i] = xs_[shaped.first + i];
    }
    Restart();
    glyphCount_ = shaped.count;
    last_.first = 0;
    number = index_.Add(word);
    if (number == WordIndex::kNone) return last_;
  }
  words_[number] = last_;
  return words_[number];
}

bool ShapedWords::ShapeLine(const QFont& font, std::string_view text, Line& line) {
  line = {};
  lineCount_ = 0;
  lineInk_ = {};
  qreal x = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != ' ') ++end;
    const bool letters = end > start;
    while (end < text.size() && text[end] == ' ') ++end;
    const Word& word = Shape(font, text.substr(start, end - start));
    if (!word.drawable || lineCount_ + int(word.count) > kLineGlyphs) return false;
    for (uint32_t i = 0; i < word.count; ++i) {
      lineGlyphs_[size_t(lineCount_)] = glyphs_[word.first + i];
      linePositions_[size_t(lineCount_)] = QPointF(qreal(xs_[word.first + i]) + x, word.y);
      ++lineCount_;
    }
    if (word.inkLeft < word.inkRight) AddInk(word, x);
    if (letters) line.inkAdvance = x + word.inkAdvance;
    x += word.advance;
    start = end;
  }
  line.count = lineCount_;
  line.advance = x;
  line.height = height_;
  return true;
}

ShapedWords::Ink ShapedWords::GlyphInk(quint32 glyph) {
  if (glyph < inks_.size() && inks_[glyph].known) return inks_[glyph];
  // The box of the glyph's image around its origin, y downwards.
  const QRectF box = rawFont_.boundingRect(glyph);
  Ink ink;
  ink.known = true;
  if (!box.isEmpty()) {
    ink.left = int16_t(std::floor(box.left()));
    ink.top = int16_t(std::floor(box.top()));
    ink.right = int16_t(std::ceil(box.right()));
    ink.bottom = int16_t(std::ceil(box.bottom()));
  }
  if (glyph < inks_.size()) inks_[glyph] = ink;
  return ink;
}

void ShapedWords::AddInk(const Word& word, qreal x) {
  LineInk& ink = lineInk_;
  const qreal left = x + word.inkLeft, right = x + word.inkRight, y = word.y;
  if (!ink.any) {
    ink = {left, right, y, y, word.inkTop, word.inkBottom, true};
    return;
  }
  ink.left = std::min(ink.left, left);
  ink.right = std::max(ink.right, right);
  ink.minY = std::min(ink.minY, y);
  ink.maxY = std::max(ink.maxY, y);
  ink.top = std::min(ink.top, int(word.inkTop));
  ink.bottom = std::max(ink.bottom, int(word.inkBottom));
}

// A glyph's image lands at its origin's whole pixel, rounded down or to the nearest; a
// glyph placed between pixels gains a column on the right. Both are allowed for.
QRect ShapedWords::InkBounds(QPointF origin) const {
  if (!lineInk_.any) return {};
  const int left = int(std::floor(lineInk_.left + origin.x()));
  const int right = int(std::floor(lineInk_.right + origin.x())) + 2;
  const int top = int(std::floor(lineInk_.minY + origin.y())) + lineInk_.top;
  const int bottom = int(std::floor(lineInk_.maxY + origin.y())) + lineInk_.bottom + 1;
  return QRect(left, top, right - left, bottom - top);
}

void ShapedWords::DrawLine(QPainter& painter, QPointF origin) {
  if (lineCount_ == 0) return;
  for (int i = 0; i < lineCount_; ++i) linePositions_[size_t(i)] += origin;
  run_.setRawFont(rawFont_);
  run_.setRawData(lineGlyphs_.data(), linePositions_.data(), lineCount_);
  painter.drawGlyphRun(QPointF(0, 0), run_);
}

// The word's ink from its glyphs': a glyph's ink at its x from the word's start, the
// word's left rounded down and its right up, so that wherever the word is drawn its
// glyphs' pixels lie inside.
void ShapedWords::FindInk(Word& word) {
  float left = 0, right = 0;
  int top = 0, bottom = 0;
  bool any = false;
  for (uint32_t i = word.first; i < word.first + word.count; ++i) {
    const Ink ink = GlyphInk(glyphs_[i]);
    if (ink.left == ink.right) continue;
    const float x = xs_[i];
    left = any ? std::min(left, x + ink.left) : x + ink.left;
    right = any ? std::max(right, x + ink.right) : x + ink.right;
    top = any ? std::min(top, int(ink.top)) : ink.top;
    bottom = any ? std::max(bottom, int(ink.bottom)) : ink.bottom;
    any = true;
  }
  if (!any) return;
  // Beyond what the word keeps: left to the toolkit.
  if (left < INT16_MIN || right > INT16_MAX || top < INT16_MIN || bottom > INT16_MAX) {
    word.drawable = false;
    return;
  }
  word.inkLeft = int16_t(std::floor(left));
  word.inkRight = int16_t(std::ceil(right));
  word.inkTop = int16_t(top);
  word.inkBottom = int16_t(bottom);
}

// Laid out as the toolkit lays out a line of its own, so the glyphs and their places are
// the ones it would draw for the word inside a longer line.
ShapedWords::Word ShapedWords::ShapeNew(std::string_view word) {
  const QString text = QString::fromLatin1(word.data(), qsizetype(word.size()));
  size_t blanks = 0;
  while (blanks < word.size() && word[word.size() - 1 - blanks] == ' ') ++blanks;
  const QFontMetricsF metrics(font_);
  const qreal advance = metrics.horizontalAdvance(text);
  const qreal inkAdvance = blanks == 0 ? advance : metrics.horizontalAdvance(text.left(qsizetype(word.size() - blanks)));
  Word shaped{};
  shaped.advance = float(advance);
  shaped.inkAdvance = float(inkAdvance);
  shaped.first = uint32_t(glyphCount_);

  QTextLayout layout(text, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(0x01000000);
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // Kept only when the compact form gives back exactly what the toolkit measured and placed.
  shaped.drawable = runs.size() <= 1 && Exact(advance) && Exact(inkAdvance);
  if (runs.size() == 1) {
    const QGlyphRun& run = runs.front();
    shaped.drawable = shaped.drawable && run.rawFont() == rawFont_ && !run.overline() && !run.underline() && !run.strikeOut();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> places = run.positions();
    shaped.drawable = shaped.drawable && indexes.size() == places.size() && indexes.size() <= UINT16_MAX &&
                      glyphCount_ + size_t(indexes.size()) <= kMostGlyphs;
    if (shaped.drawable && !indexes.isEmpty()) shaped.y = float(places.front().y());
    for (qsizetype i = 0; shaped.drawable && i < indexes.size(); ++i) {
      shaped.drawable = indexes[i] <= UINT16_MAX && Exact(places[i].x()) && places[i].y() == qreal(shaped.y);
      glyphs_[glyphCount_ + size_t(i)] = quint16(indexes[i]);
      xs_[glyphCount_ + size_t(i)] = float(places[i].x());
    }
    if (shaped.drawable) {
      shaped.count = uint16_t(indexes.size());
      FindInk(shaped);
      glyphCount_ += size_t(indexes.size());
    }
  } else if (runs.empty()) {
    // Blanks alone draw nothing.
    shaped.drawable = shaped.drawable && blanks == word.size();
  }
  return shaped;
}

}  // namespace qf::shell::qt
