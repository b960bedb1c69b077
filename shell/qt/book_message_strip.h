#pragma once
// A strip across the top of the page for what an author needs to read while the book is
// previewed: the compiler's messages when a save does not compile, or a note that the book
// started again. The page stays under it; the author dismisses it, or the next good save
// takes it away.
#include <QFrame>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qf::shell::qt {

class BookMessageStrip : public QFrame {
  Q_OBJECT
public:
  explicit BookMessageStrip(QWidget* over);

  // `heading` in bold, then `details` (one message a line), which may be empty.
  void Show(const QString& heading, const QString& details);
  void Dismiss() { hide(); }

  QString heading() const;
  QString details() const;
  QPushButton* dismissButton() const { return dismiss_; }

private:
  int WrappedLines(const QString& details) const;

  QLabel* heading_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QPushButton* dismiss_ = nullptr;
};

}  // namespace qf::shell::qt
