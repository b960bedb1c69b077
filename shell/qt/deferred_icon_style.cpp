#include "shell/qt/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace qf::shell::qt {
namespace {

// The style's icon, asked for at the first use rather than when the icon is made.
class DeferredIcon : public QIconEngine {
public:
  DeferredIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(const_cast<QStyle*>(style)), which_(which), widget_(const_cast<QWidget*>(widget)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Answered without asking, which is the point: a button asks at every paint.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("qf_deferred"); }
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
  const QIcon& Icon() {
    if (!asked_) {
      asked_ = true;
      // The style goes with the application; without it, nothing to show.
      if (style_) icon_ = style_->standardIcon(which_, nullptr, widget_.data());
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  bool asked_ = false;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  const bool overflow = icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
  if (!overflow || option) return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new DeferredIcon(baseStyle(), icon, widget));
}

void DeferOverflowIcons() {
  if (qobject_cast<DeferredIconStyle*>(QApplication::style())) return;
  // The proxy takes the desktop's style over and the application the proxy.
  QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

QString StyleName(const QStyle* style) {
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
    if (const QString own = proxy->name(); !own.isEmpty()) return own;
    return StyleName(proxy->baseStyle());
  }
  return style ? style->name() : QString();
}

}  // namespace qf::shell::qt
