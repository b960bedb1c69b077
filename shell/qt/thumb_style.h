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
