#pragma once
// Qt's own style (Fusion), used where the desktop names none, draws a scroll bar's thumb
// lighter than its groove, both from the button colour: where the page stands is hard to
// see. This draws the bar as that style does, with a thumb darker than the groove, at a
// contrast of 3:1 or more against it.
//
// Fusion fills the groove with a gradient, and Qt hands a gradient fill of more than 95
// rows to a pool of threads, started for it: the window's first paint would start two
// threads and wait for them. So the groove is drawn as Fusion draws it, a band of rows at
// a time into a small image that is then copied in place, on the same pixels.
#include <QProxyStyle>
#include <QScrollBar>

namespace qf::shell::qt {

// Two facts of Qt 6.4.2 the groove is drawn by, measured by tests/qt/toolkit_facts_test.cpp:
// a gradient fill of n rows is shared out among the painting threads in (n + 32) / 64
// parts, so a band of at most kBandRows rows stays on the painting thread; and Fusion draws
// every row of a vertical groove alike from kGrooveAlikeTop rows below its top edge to
// kGrooveAlikeBottom rows above its bottom edge (its frame's margins).
inline constexpr int kBandRows = 95;
inline constexpr int kGrooveAlikeTop = 2, kGrooveAlikeBottom = 5;

class ThumbStyle : public QProxyStyle {
  Q_OBJECT
public:
  using QProxyStyle::QProxyStyle;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// Gives `bar` the darker thumb when it is drawn in Qt's own style; a desktop's style keeps
// its own look.
void MarkThumb(QScrollBar* bar);

}  // namespace qf::shell::qt
