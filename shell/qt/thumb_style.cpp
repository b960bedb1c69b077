#include "shell/qt/thumb_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

#include "shell/qt/deferred_icon_style.h"

namespace qf::shell::qt {
namespace {

// Whether the groove can be drawn in bands on the same pixels: Fusion fills the whole
// bar opaque before it draws anything else of the groove (Qt 6.4.2, measured by
// tests/qt/toolkit_facts_test.cpp), so what lies under it does not show; the painter only
// moves by whole pixels, on a plain screen.
bool CanDrawInBands(const QStyleOptionSlider& bar, const QPainter* painter, const QStyle* style,
                    const QWidget* widget) {
  const QTransform moved = painter->combinedTransform();
  return bar.orientation == Qt::Vertical && (bar.subControls & QStyle::SC_ScrollBarGroove) &&
         !style->styleHint(QStyle::SH_ScrollBar_Transient, &bar, widget) && painter->device() &&
         painter->device()->devicePixelRatio() == 1 && moved.type() <= QTransform::TxTranslate &&
         moved.dx() == qRound(moved.dx()) && moved.dy() == qRound(moved.dy()) && painter->opacity() == 1.0;
}

// The groove as `base` draws it, kBandRows rows at a time (the most a gradient fill keeps
// on the painting thread, Qt 6.4.2), each band drawn into an image of its own and copied
// over the bar; only the bands the painter can reach. Between its ends (its frame's top
// edge, and the last rows, where its frame stops) Fusion draws every row of the groove
// alike (Qt 6.4.2), so a band wholly between them is drawn once and copied.
void DrawGrooveInBands(const QStyle* base, const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) {
  QStyleOptionSlider groove = bar;
  groove.subControls = QStyle::SC_ScrollBarGroove;
  QRect reach = bar.rect;
  if (painter->hasClipping()) reach &= painter->clipBoundingRect().toAlignedRect();
  const QRect ends = base->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarGroove, widget);
  const int alikeFrom = ends.top() + kGrooveAlikeTop, alikeTo = ends.bottom() - kGrooveAlikeBottom;
  QImage band(bar.rect.width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
  bool holdsAlike = false;  // the band holds rows drawn alike
  for (int top = reach.top(); top <= reach.bottom(); top += kBandRows) {
    const bool alike = top >= alikeFrom && top + kBandRows - 1 <= alikeTo;
    if (!alike || !holdsAlike) {
      band.fill(Qt::transparent);  // what the groove leaves uncovered shows what lies under it
      QPainter into(&band);
      into.translate(-bar.rect.left(), -top);
      base->drawComplexControl(QStyle::CC_ScrollBar, &groove, &into, widget);
    }
    holdsAlike = alike;
    const int rows = std::min(kBandRows, reach.bottom() + 1 - top);
    painter->drawImage(QPoint(bar.rect.left(), top), band, QRect(0, 0, band.width(), rows));
  }
}

}  // namespace

void ThumbStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionSlider rest = *bar;
  rest.subControls &= ~SC_ScrollBarSlider;
  if (CanDrawInBands(*bar, painter, baseStyle(), widget)) {
    DrawGrooveInBands(baseStyle(), *bar, painter, widget);
    rest.subControls &= ~SC_ScrollBarGroove;
  }
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
  if (!(bar->subControls & SC_ScrollBarSlider) || !(bar->state & State_Enabled)) return;  // no thumb
  const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
  if (thumb.isEmpty()) return;
  const QColor button = bar->palette.color(QPalette::Button);
  const bool held = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
  painter->save();
  // Half the button's lightness and less: at least 3:1 against the groove, as a control's
  // parts want to be told apart.
  painter->setPen(button.darker(300));
  painter->setBrush(button.darker(held ? 250 : 200));
  painter->drawRect(thumb.adjusted(1, 0, -2, -1));
  painter->restore();
}

void MarkThumb(QScrollBar* bar) {
  if (StyleName(bar->style()).compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
  auto* style = new ThumbStyle(QStyleFactory::create(QStringLiteral("fusion")));
  style->setParent(bar);
  bar->setStyle(style);
}

}  // namespace qf::shell::qt
