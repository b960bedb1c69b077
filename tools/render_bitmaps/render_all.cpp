#include "tools/render_bitmaps/render_all.h"

#include <QDir>
#include <QSet>

#include "tools/render_bitmaps/svg_render.h"

namespace qf::tools {
namespace {

QString SourceName(const resources::BitmapLine& line) {
  return QStringLiteral("%1.svg").arg(line.id);
}

bool CheckEverySourceListed(const std::vector<resources::BitmapLine>& lines, const QDir& svgs,
                            QString* error) {
  QSet<QString> listed;
  for (const auto& line : lines) listed.insert(SourceName(line));
  for (const QString& name : svgs.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
    if (!listed.contains(name)) {
      *error = svgs.filePath(name) + QStringLiteral(": not listed in the artwork list");
      return false;
    }
  }
  return true;
}

}  // namespace

bool RenderAll(const std::vector<resources::BitmapLine>& lines, const QString& svgFolder,
               const QString& outFolder, QString* error) {
  QDir svgs(svgFolder);
  if (!CheckEverySourceListed(lines, svgs, error)) return false;
  if (!QDir().mkpath(outFolder)) {
    *error = outFolder + QStringLiteral(": cannot create the folder");
    return false;
  }
  for (const auto& line : lines) {
    const bool clear = line.ground != resources::Ground::White;
    QImage image =
        RenderSvg(svgs.filePath(SourceName(line)), QSize(line.width, line.height), clear, error);
    if (image.isNull()) return false;
    const QString out = QDir(outFolder).filePath(QString::fromStdString(RenderedFileName(line)));
    if (!image.save(out, "PNG")) {
      *error = out + QStringLiteral(": cannot write");
      return false;
    }
  }
  return true;
}

}  // namespace qf::tools
