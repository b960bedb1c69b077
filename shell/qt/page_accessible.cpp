/*
 * Gives screen readers the page as a read-only, multi-line document. Its value and text come from
 * PageWidget's text, and its name comes from the page's heading. Install registers a factory once
 * per process, and the factory answers only for PageWidgets. The text interface reports no
 * selection or cursor, and it clamps the ranges it is asked for to the text.
 */
#include "shell/qt/page_accessible.h"

#include "shell/qt/page_widget.h"

namespace qf::shell::qt {
namespace {

// Returns null for any other object, which leaves Qt to its own interfaces.
QAccessibleInterface* PageFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(PageWidget::staticMetaObject.className()))
    if (auto* page = qobject_cast<PageWidget*>(object)) return new PageAccessible(page);
  return nullptr;
}

}  // namespace

PageAccessible::PageAccessible(PageWidget* page) : QAccessibleWidget(page, QAccessible::Document) {}

void PageAccessible::Install() {
  // The function-local static registers on the first call only, so the call each new PageWidget
  // makes changes nothing after that.
  static const bool installed = [] {
    QAccessible::installFactory(PageFactory);
    return true;
  }();
  (void)installed;
}

const QString& PageAccessible::PageText() const { return static_cast<PageWidget*>(widget())->text(); }

QAccessible::State PageAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  return state;
}

QString PageAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return PageText();
  if (t == QAccessible::Name) return static_cast<PageWidget*>(widget())->name();
  return QAccessibleWidget::text(t);
}

void* PageAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void PageAccessible::selection(int, int* startOffset, int* endOffset) const { *startOffset = *endOffset = 0; }

QString PageAccessible::text(int startOffset, int endOffset) const {
  const QString& all = PageText();
  // With 10 characters, (8, 20) gives characters 8 and 9, and (5, 2) gives an empty string.
  startOffset = qBound(0, startOffset, int(all.size()));
  endOffset = qBound(startOffset, endOffset, int(all.size()));
  return all.mid(startOffset, endOffset - startOffset);
}

int PageAccessible::characterCount() const { return int(PageText().size()); }

// The page is one run of text in the page font: no attributes that vary along it.
QString PageAccessible::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

}  // namespace qf::shell::qt
