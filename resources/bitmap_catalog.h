#pragma once
// Sizes of the program's bitmap resources, known without loading them: the engine and the
// headless driver measure pictures through this table, the Qt reader draws the bitmaps
// that were rendered to exactly these sizes. Generated at build time from bitmaps.txt.
#include <optional>
#include <utility>

namespace qf::resources {

// Width and height in pixels of bitmap resource `resourceId`; nothing when the program
// carries no such bitmap (the application icon is not a bitmap).
std::optional<std::pair<int, int>> BitmapSize(int resourceId);

}  // namespace qf::resources
