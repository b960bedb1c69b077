#pragma once
// A menu bar asks the style for its overflow button's icon while it is made, and Qt's own
// styles read that icon's files there and then: Qt's image reader, asked what a file is,
// loads every image format plugin (Qt SVG and libjpeg with them) before the first page
// (Qt 6.4.2; on another version tests/qt/toolkit_facts_test.cpp lists this to be measured
// again).
// This style, over the desktop's, hands out the overflow icons as icons that ask the
// desktop's style for themselves when first drawn or measured, that is once the menu bar
// overflows; they look the same. Everything else is the desktop style's own.
#include <QProxyStyle>

namespace qf::shell::qt {

class DeferredIconStyle : public QProxyStyle {
  Q_OBJECT
public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

// Puts the style over the application's, once per process; before the first menu bar.
void DeferOverflowIcons();

// The style's own name, or that of the style under a proxy: what a desktop chose.
QString StyleName(const QStyle* style);

}  // namespace qf::shell::qt
