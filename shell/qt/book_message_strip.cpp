#include "shell/qt/book_message_strip.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

void BookMessageStrip::Show(const QString& heading, const QString& details) {
  heading_->setText(heading);
  details_->setPlainText(details);
  details_->setVisible(!details.isEmpty());
  const int lines = std::min<int>(int(details.count(QLatin1Char('\n'))) + 1, kMostDetailLines);
  details_->setFixedHeight(details_->fontMetrics().lineSpacing() * lines + 12);
  const QWidget* area = parentWidget();
  setFixedWidth(area->width());
  adjustSize();
  move(0, 0);
  show();
  raise();
}

QString BookMessageStrip::heading() const { return heading_->text(); }
QString BookMessageStrip::details() const { return details_->toPlainText(); }

}  // namespace qf::shell::qt
