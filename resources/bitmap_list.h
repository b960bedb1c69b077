#pragma once
// The artwork list (resources/bitmaps.txt): one line per rendering of an SVG source,
//   <id> <width> <height> <ground> <role...>
// where ground is `white` (opaque, on the page's white), `clear` (transparent, for buttons)
// or `icon` (one size of the application icon; an icon id may be listed once per size).
// Blank lines and lines starting with '#' are comments; a comment "## Title" starts a section
// (the contact sheet groups bitmaps by it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf::resources {

enum class Ground { White, Clear, Icon };

struct BitmapLine {
  int id = 0;
  int width = 0;
  int height = 0;
  Ground ground = Ground::White;
  std::string role;
  std::string section;  // title of the latest "## " comment above the line
  int lineNumber = 0;
};

inline constexpr int kMaxResourceId = 65535;  // resource ids are unsigned 16-bit
inline constexpr int kMaxBitmapSide = 4096;

// Parses the whole list. On the first bad line returns nothing and sets *error to
// "line N: why".
std::optional<std::vector<BitmapLine>> ParseBitmapList(std::string_view text, std::string* error);

// Bitmaps are also rendered at twice their size, for screens of two device pixels to the
// logical pixel; icon sizes are rendered once each.
inline constexpr int kHighDensityScale = 2;

// The file name of a rendered line inside the output folder: "<id>.png" for a bitmap,
// "<id>@2x.png" for its rendering at `scale` 2, "<id>_<width>.png" for an icon size.
std::string RenderedFileName(const BitmapLine& line, int scale = 1);

}  // namespace qf::resources
