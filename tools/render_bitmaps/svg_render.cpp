/*
 * Draws an SVG file into an image of an exact pixel size, after checking that the view box has
 * that size's proportions. SameProportions is the gate; RenderSvg then paints onto white or
 * transparency and converts the result to the format it is stored in.
 */
#include "tools/render_bitmaps/svg_render.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace qf::tools {
namespace {

// Compares aspect ratios with a 0.5% tolerance: a 100 x 50 box against 201 x 100 gives 2.0 / 2.01,
// about 0.995, which passes.
bool SameProportions(QRectF box, QSize size) {
  const double drawn = box.width() / box.height();
  const double wanted = double(size.width()) / size.height();
  return std::abs(drawn / wanted - 1.0) < 0.005;
}

}  // namespace

QImage RenderSvg(const QString& path, QSize size, bool clear, QString* error) {
  QSvgRenderer svg(path);
  if (!svg.isValid()) {
    *error = path + QStringLiteral(": not a readable SVG");
    return {};
  }
  if (!SameProportions(svg.viewBoxF(), size)) {
    *error = path + QStringLiteral(": view box %1 x %2 does not have the proportions of %3 x %4")
                        .arg(svg.viewBoxF().width())
                        .arg(svg.viewBoxF().height())
                        .arg(size.width())
                        .arg(size.height());
    return {};
  }
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(clear ? Qt::transparent : Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  svg.render(&painter, QRectF(QPointF(0, 0), size));
  painter.end();
  // Opaque pictures are stored without an alpha channel, as the page copies them.
  return image.convertToFormat(clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace qf::tools
