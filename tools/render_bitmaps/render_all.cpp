/*
 * Renders each listed bitmap from its SVG source into PNG files, after checking that the source
 * folder holds no SVG the list does not name. RenderAll runs the steps in order: the listing
 * check, creating the output folder, then for each line a 1x rendering and, unless the line is an
 * icon, a high-density one. The first failure stops everything and leaves its reason in the shared
 * error string.
 */
#include "tools/render_bitmaps/render_all.h"

#include <QDir>
#include <QSet>

#include "tools/render_bitmaps/svg_render.h"

namespace qf::tools {
namespace {

// The source name comes from the id alone, so two lines with the same id read the same file.
QString SourceName(const resources::BitmapLine& line) {
  return QStringLiteral("%1.svg").arg(line.id);
}

// Only folder against list is checked here; a listed line whose source is missing fails later, in
// RenderSvg.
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

// Each rendering is drawn afresh from the source at its own size, never scaled from
// another, so that the 2x one is as sharp as the 1x one.
bool RenderOne(const resources::BitmapLine& line, int scale, const QDir& svgs, const QString& outFolder,
               QString* error) {
  // Any ground other than White, Icon included, is rendered on transparency.
  const bool clear = line.ground != resources::Ground::White;
  const QSize size(line.width * scale, line.height * scale);
  QImage image = RenderSvg(svgs.filePath(SourceName(line)), size, clear, error);
  if (image.isNull()) return false;
  const QString out = QDir(outFolder).filePath(QString::fromStdString(RenderedFileName(line, scale)));
  if (!image.save(out, "PNG")) {
    *error = out + QStringLiteral(": cannot write");
    return false;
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
    if (!RenderOne(line, 1, svgs, outFolder, error)) return false;
    if (line.ground != resources::Ground::Icon &&
        !RenderOne(line, resources::kHighDensityScale, svgs, outFolder, error))
      return false;
  }
  return true;
}

}  // namespace qf::tools
