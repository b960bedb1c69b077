#include "shell/qt/book_message_strip.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace qf::shell::qt {
namespace {

constexpr int kMostDetailLines = 12;  // more scroll inside the strip

}  // namespace

BookMessageStrip::BookMessageStrip(QWidget* over) : QFrame(over) {
  setObjectName(QStringLiteral("bookMessages"));
  setAccessibleName(QStringLiteral("Book messages"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette pale = palette();
  pale.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xd6));
  pale.setColor(QPalette::WindowText, Qt::black);
  setPalette(pale);

  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  heading_ = new QLabel(this);
  heading_->setWordWrap(true);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  dismiss_ = new QPushButton(QStringLiteral("Dismiss"), this);
  dismiss_->setFocusPolicy(Qt::NoFocus);  // the page keeps the keys
  connect(dismiss_, &QPushButton::clicked, this, &BookMessageStrip::Dismiss);
  top->addWidget(heading_, 1);
  top->addWidget(dismiss_, 0, Qt::AlignTop);
  column->addLayout(top);

  details_ = new QPlainTextEdit(this);
  details_->setReadOnly(true);
  details_->setAccessibleName(QStringLiteral("Compiler messages"));
  details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  details_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  column->addWidget(details_);
  hide();
}

// The lines the details take in the box as it wraps them at its width: a message longer
// than the strip is wide takes two or more.
int BookMessageStrip::WrappedLines(const QString& details) const {
  // The box's own width less its frame and the text's margin (its viewport is sized only
  // once the box is shown).
  const int width = details_->width() - 2 * details_->frameWidth() - 2 * int(details_->document()->documentMargin());
  if (width <= 0) return int(details.count(QLatin1Char('\n'))) + 1;
  QTextOption wrapping(Qt::AlignLeft);
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int lines = 0;
  for (const QString& paragraph : details.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, details_->font());
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++lines;
    }
    layout.endLayout();
  }
  return std::max(lines, 1);
}

void BookMessageStrip::Show(const QString& heading, const QString& details) {
  heading_->setText(heading);
  details_->setPlainText(details);
  details_->setVisible(!details.isEmpty());
  const QWidget* area = parentWidget();
  setFixedWidth(area->width());
  layout()->activate();  // the details box takes its width from the strip's
  const int lines = std::min(WrappedLines(details), kMostDetailLines);
  // The box scrolls unless its viewport holds the lines with the text's margin above and
  // below them, and once more below with a pixel to spare.
  const int margin = int(details_->document()->documentMargin());
  details_->setFixedHeight(details_->fontMetrics().lineSpacing() * lines + 3 * margin + 1 + 2 * details_->frameWidth());
  adjustSize();
  move(0, 0);
  show();
  raise();
}

QString BookMessageStrip::heading() const { return heading_->text(); }
QString BookMessageStrip::details() const { return details_->toPlainText(); }

}  // namespace qf::shell::qt
