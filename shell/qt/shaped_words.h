#pragma once
// Words shaped once per page face for the life of the program: their glyphs and where
// each stands from the word's start. A line is then drawn from its words' glyphs in one
// glyph run instead of being shaped again at every paint. Bounded: past its room the
// store starts again. Compact, since it holds every word of the book: a glyph is its
// 16-bit index and its x from the word's start (the toolkit's 64ths of a pixel, exact
// in a float); the word's y is one for all its glyphs.
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "shell/qt/word_index.h"

namespace qf::shell::qt {

class ShapedWords {
public:
  // Without initialisers, so that the store's room for every word is taken untouched and
  // only the pages the words shaped fill are ever resident; `Word{}` is all zeros.
  struct Word {
    uint32_t first;  // of its glyphs in the store
    uint16_t count;
    bool drawable;     // all of it in the face itself, in one run, stored exactly
    float advance;     // to where the next word starts, its blanks included
    float inkAdvance;  // without the blanks at its end
    float y;           // of every glyph: the face's ascent
    // The pixels its glyphs' images may cover around its start on the baseline, whole
    // pixels outwards; none unless inkLeft < inkRight.
    int16_t inkLeft, inkRight, inkTop, inkBottom;
  };
  static_assert(std::is_trivially_default_constructible_v<Word>);

  // A line put together from its words' glyphs, placed from the line's start on its
  // baseline's origin (the glyphs' y is the face's ascent).
  struct Line {
    int count = 0;         // glyphs
    qreal advance = 0;     // to the end of its last blank
    qreal inkAdvance = 0;  // to the end of its last letter
    qreal height = 0;      // the face's ascent + descent
  };

  // `word` (a word and the blanks after it) in `font`, shaped the first time. Valid
  // until the next call; a change of font starts the store again.
  const Word& Shape(const QFont& font, std::string_view word);
  // The line's glyphs from its words; false when part of it is not in the face or the
  // line is too long, and the toolkit must shape it itself.
  bool ShapeLine(const QFont& font, std::string_view text, Line& line);
  // Where the ink of the line shaped last may land when it is drawn from `origin`, on a
  // painter moved by whole pixels only; rounded outwards. Empty when it has none.
  QRect InkBounds(QPointF origin) const;
  // Draws the line shaped last, every glyph moved by `origin`.
  void DrawLine(QPainter& painter, QPointF origin);

private:
  void Use(const QFont& font);
  void Restart();
  Word ShapeNew(std::string_view word);
  // The pixels a glyph's image covers around its origin, whole pixels outwards.
  struct Ink {
    int16_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom past the last
    bool known = false;
  };
  Ink GlyphInk(quint32 glyph);
  void FindInk(Word& word);
  void AddInk(const Word& word, qreal x);

  static constexpr size_t kLongestKept = 64;  // longer words are shaped at each use
  static constexpr size_t kMostGlyphs = 65536;
  static constexpr int kLineGlyphs = 512;
  QFont font_;
  qreal height_ = 0;
  bool used_ = false;
  QRawFont rawFont_;
  WordIndex index_;
  // By the word's number in index_; their room is taken at the first word.
  std::unique_ptr<Word[]> words_;
  std::unique_ptr<quint16[]> glyphs_;
  std::unique_ptr<float[]> xs_;
  size_t glyphCount_ = 0;
  Word last_{};
  // The line being drawn; the glyph run reads these in place.
  std::array<quint32, kLineGlyphs> lineGlyphs_{};
  std::array<QPointF, kLineGlyphs> linePositions_{};
  int lineCount_ = 0;
  // Its ink, from its words': x from the line's start, y from the baseline's origin.
  struct LineInk {
    qreal left = 0, right = 0, minY = 0, maxY = 0;
    int top = 0, bottom = 0;
    bool any = false;
  } lineInk_;
  QGlyphRun run_;
  // The ink of the face's first glyphs, found as they are first drawn.
  std::array<Ink, 512> inks_{};
};

}  // namespace qf::shell::qt
