/*
 * Lays out rendered bitmaps on one image, each at its real size with a label of id, size and role
 * beneath it, grouped under section headings. ContactSheet loads every bitmap from the folder and
 * stops at the first one that is missing or the wrong size. Place then sets each cell's box and
 * heading position in order, which also gives the sheet's height. Draw paints the cells onto the
 * white sheet under the title. Cells point into the lines vector, so that vector must outlive the
 * layout.
 */
#include "tools/render_bitmaps/contact_sheet.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qf::tools {
namespace {

// The sheet's width is fixed; only its height grows with the cells.
constexpr int kSheetWidth = 1240;
constexpr int kMargin = 28;
constexpr int kGap = 22;
constexpr int kMinCellWidth = 150;
constexpr int kLabelGap = 6;
constexpr int kHeadingHeight = 34;
const QColor kFrame(0xc8, 0xc4, 0xbe);
const QColor kButtonFace(0xec, 0xec, 0xec);  // where the transparent toolbar bitmaps sit
const QColor kInk(0x3a, 0x2a, 0x20);

QFont SheetFont(int pixels, int weight) {
  QFont font(QStringLiteral("Open Sans"));
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}

struct Cell {
  QImage image;
  const resources::BitmapLine* line = nullptr;
  QRect box;         // the whole cell: bitmap and label
  QString heading;   // set on the first cell of a section
  QPoint headingAt;
};

QString Label(const resources::BitmapLine& line) {
  return QStringLiteral("%1  \u00b7  %2 \u00d7 %3\n%4")
      .arg(line.id)
      .arg(line.width)
      .arg(line.height)
      .arg(QString::fromStdString(line.role));
}

int LabelHeight(const Cell& cell) {
  QFontMetrics metrics(SheetFont(12, QFont::Normal));
  // Measured with the same font, wrap flag, width and 1000-pixel box that Draw uses, so the height
  // reserved matches the label drawn.
  return metrics.boundingRect(QRect(0, 0, cell.box.width(), 1000), Qt::TextWordWrap,
                              Label(*cell.line)).height();
}

// Places the cells in rows, a section always starting a row under its heading; returns the
// sheet's height.
int Place(std::vector<Cell>& cells, int top) {
  int x = kMargin, y = top, rowHeight = 0;
  // Starts as a value unlike the cells' sections, so the first cell, unless its section is this
  // same string, opens a section.
  std::string section = "\x01";
  for (Cell& cell : cells) {
    // A narrow bitmap still gets a 150-pixel cell, so its label has room to wrap.
    const int width = std::max(cell.image.width(), kMinCellWidth);
    const bool newSection = cell.line->section != section;
    // A new section, or a cell that would cross the right margin, starts a new row. With width
    // 1240 and margin 28, a 250-wide cell at x 1000 ends at 1250, past 1212, and wraps.
    if (newSection || x + width > kSheetWidth - kMargin) {
      x = kMargin;
      // rowHeight is 0 only before the first cell, so no gap is added above the first row.
      y += rowHeight + (rowHeight ? kGap : 0);
      rowHeight = 0;
    }
    if (newSection) {
      section = cell.line->section;
      cell.heading = QString::fromStdString(section);
      cell.headingAt = QPoint(x, y);
      y += kHeadingHeight;
    }
    cell.box = QRect(x, y, width, 0);
    cell.box.setHeight(cell.image.height() + kLabelGap + LabelHeight(cell));
    x += width + kGap;
    rowHeight = std::max(rowHeight, cell.box.height());
  }
  // Height is the last row's bottom plus the bottom margin.
  return y + rowHeight + kMargin;
}

void Draw(QPainter& painter, const Cell& cell) {
  if (!cell.heading.isEmpty()) {
    painter.setFont(SheetFont(17, QFont::Bold));
    painter.drawText(cell.headingAt + QPoint(0, 20), cell.heading);
  }
  const QRect picture(cell.box.topLeft(), cell.image.size());
  // Bitmaps on a non-white ground get the button face under them, so their transparent parts show
  // as they would on a toolbar.
  if (cell.line->ground != resources::Ground::White) painter.fillRect(picture, kButtonFace);
  painter.drawImage(picture.topLeft(), cell.image);
  painter.setPen(kFrame);
  painter.drawRect(picture.adjusted(-1, -1, 0, 0));  // just outside the bitmap
  painter.setPen(kInk);
  painter.setFont(SheetFont(12, QFont::Normal));
  // QRect's bottom is inclusive, hence the +1 before the label gap.
  const QRect label(cell.box.left(), picture.bottom() + 1 + kLabelGap, cell.box.width(), 1000);
  painter.drawText(label, Qt::TextWordWrap, Label(*cell.line));
}

}  // namespace

QImage ContactSheet(const std::vector<resources::BitmapLine>& lines, const QString& pngFolder,
                    QString* error) {
  std::vector<Cell> cells;
  for (const auto& line : lines) {
    const QString path =
        QDir(pngFolder).filePath(QString::fromStdString(resources::RenderedFileName(line)));
    Cell cell{QImage(path), &line};
    // A missing file gives a null image of size 0 x 0, which fails the same check as a wrong size.
    // The error names the path and the expected size.
    if (cell.image.size() != QSize(line.width, line.height)) {
      *error = path + QStringLiteral(": missing or not %1 x %2").arg(line.width).arg(line.height);
      return {};
    }
    cells.push_back(cell);
  }
  // The title area: the top margin plus 40 pixels, in which the title is drawn at baseline margin
  // + 22.
  const int titleHeight = kMargin + 40;
  QImage sheet(kSheetWidth, Place(cells, titleHeight), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(kInk);
  painter.setFont(SheetFont(22, QFont::Bold));
  painter.drawText(QPoint(kMargin, kMargin + 22),
                   QStringLiteral("Glimmerdeep artwork \u2014 every bitmap at its real size"));
  for (const Cell& cell : cells) Draw(painter, cell);
  return sheet;
}

}  // namespace qf::tools
