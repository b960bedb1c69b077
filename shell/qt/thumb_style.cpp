#include "shell/qt/thumb_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "shell/qt/deferred_icon_style.h"

namespace qf::shell::qt {

void ThumbStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionSlider rest = *bar;
  rest.subControls &= ~SC_ScrollBarSlider;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
  if (!(bar->state & State_Enabled)) return;  // nothing to scroll: no thumb
  const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
  if (thumb.isEmpty()) return;
  const QColor button = bar->palette.color(QPalette::Button);
  const bool held = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
  painter->save();
  painter->setPen(button.darker(250));
  painter->setBrush(button.darker(held ? 175 : 150));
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
