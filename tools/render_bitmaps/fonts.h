#pragma once
#include <QString>

namespace qf::tools {

// Makes every TrueType face in `folder` available to text in the SVG sources and to the
// contact sheet; the lettering of the logos asks for "Open Sans". Returns how many loaded.
int LoadFonts(const QString& folder);

}  // namespace qf::tools
