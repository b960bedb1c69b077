#pragma once
#include <QString>
#include <vector>

#include "resources/bitmap_list.h"

namespace qf::tools {

// Renders every listed line from <svgFolder>/<id>.svg into <outFolder>, each bitmap at its
// size and at twice its size (see RenderedFileName). Fails, saying why, when a source is
// missing or unusable, or when an SVG in the folder is not listed (artwork that would
// silently never reach the program).
bool RenderAll(const std::vector<resources::BitmapLine>& lines, const QString& svgFolder,
               const QString& outFolder, QString* error);

}  // namespace qf::tools
