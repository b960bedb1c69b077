#pragma once
// The plain values that cross the front-end contract. Coordinates are pixels of the main
// window's client area, x right, y down, unless a call says otherwise.
#include <cstdint>

namespace qf::platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct FontMetrics {
  int height = 0;            // line height of the font
  int averageCharWidth = 0;  // width of an average character
};

// The two page fonts made with the main window, and the window's own default font.
enum class PageFont { Light, Bold, Window };

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Centre };

// Keys the reader acts on; every other key is Other and gets the front end's own handling.
// Left to F6 and the letters come only with the reader's shortcuts (KeyChord).
enum class Key { Tab, Enter, Up, Down, PageUp, PageDown, Home, End, Left, Right, Backspace, F1, F6, Letter, Other };

// A key as pressed with the modifiers held: what the reader's shortcuts are made of.
struct KeyChord {
  enum Modifier : uint8_t { None = 0, Shift = 1, Control = 2, Alt = 4 };
  Key key = Key::Other;
  char letter = 0;  // for Key::Letter: 'A' to 'Z'
  uint8_t modifiers = None;
  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// Requests to the vertical scroll bar.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbTrack, ThumbPosition, EndScroll };

// A loaded bitmap, owned by whoever loaded it until FreeBitmap.
struct BitmapHandle {
  int value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const BitmapHandle&, const BitmapHandle&) = default;
};

// A child control of the main window: a page control or a toolbar button.
struct ControlHandle {
  int value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const ControlHandle&, const ControlHandle&) = default;
};

}  // namespace qf::platform
