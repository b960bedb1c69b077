#pragma once
// Words shaped once per page face for the life of the program: their glyphs and where
// each stands from the word's start. A line is then drawn from its words' glyphs in one
// glyph run instead of being shaped again at every paint. Bounded: past its room the
// store starts again.
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qf::shell::qt {

class ShapedWords {
public:
  struct Word {
    uint32_t first = 0;  // of its glyphs in the store
    uint32_t count = 0;
    qreal advance = 0;     // to where the next word starts, its blanks included
    qreal inkAdvance = 0;  // without the blanks at its end
    bool drawable = false;  // all of it in the face itself, in one run
  };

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
  QRect InkBounds(QPointF origin);
  // Draws the line shaped last, every glyph moved by `origin`.
  void DrawLine(QPainter& painter, QPointF origin);

private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void Use(const QFont& font);
  Word ShapeNew(std::string_view word);
  // The pixels a glyph's image covers around its origin, whole pixels outwards.
  struct Ink {
    int16_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom past the last
    bool known = false;
  };
  Ink GlyphInk(quint32 glyph);

  static constexpr size_t kMostWords = 8192;
  static constexpr size_t kMostGlyphs = 65536;
  static constexpr int kLineGlyphs = 512;
  QFont font_;
  qreal height_ = 0;
  bool used_ = false;
  QRawFont rawFont_;
  std::unordered_map<std::string, Word, Hash, std::equal_to<>> words_;
  std::vector<quint32> glyphs_;
  std::vector<QPointF> positions_;
  Word last_;
  // The line being drawn; the glyph run reads these in place.
  std::array<quint32, kLineGlyphs> lineGlyphs_{};
  std::array<QPointF, kLineGlyphs> linePositions_{};
  int lineCount_ = 0;
  QGlyphRun run_;
  // The ink of the face's first glyphs, found as they are first drawn.
  std::array<Ink, 512> inks_{};
};

}  // namespace qf::shell::qt
