#pragma once
// Sizes and roles of the program's bitmap resources, known without loading them: the
// engine and the headless driver measure pictures through this table, the Qt reader draws
// the bitmaps that were rendered to exactly these sizes and names them for a screen reader.
// Generated at build time from bitmaps.txt.
#include <optional>
#include <string_view>
#include <utility>

namespace qf::resources {

// How many bitmaps the program carries, and the row of each among them (from 0); -1 when
// it carries no such bitmap. A store of decoded bitmaps can keep one slot per row.
int BitmapCount();
int BitmapRow(int resourceId);
// The resource id of row `row`; -1 for a row past the catalog.
int BitmapId(int row);

// Width and height in pixels of bitmap resource `resourceId`; nothing when the program
// carries no such bitmap (the application icon is not a bitmap).
std::optional<std::pair<int, int>> BitmapSize(int resourceId);

// The bitmap's role as the list gives it ("blue gem, large: a faceted cut stone"); empty
// when the program carries no such bitmap.
std::string_view BitmapRole(int resourceId);

// What a screen reader calls the picture: its role up to the first comma or colon
// ("blue gem").
std::string_view BitmapName(int resourceId);

}  // namespace qf::resources
