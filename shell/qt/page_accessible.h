#pragma once
// The page as a screen reader sees it: a read-only document whose text is what the page
// says (its texts and titles, line by line), with the page's controls as its children.
// The page is painted, not made of text widgets, so without this a screen reader would
// find only the controls.
#include <QAccessibleWidget>

namespace qf::shell::qt {

class PageWidget;

class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit PageAccessible(PageWidget* page);

  // Makes Qt give every PageWidget this interface; once per process is enough.
  static void Install();

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface: the whole page text, never selected, read from its start.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  // Where a letter was painted is not kept: no rectangle, no offset at a point.
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
  const QString& PageText() const;
};

}  // namespace qf::shell::qt
