#pragma once
// What the program asks of a window system: the only door to it. Each part is a small
// interface; the product fills them with Qt (shell/qt), the tests with a fake.
// Coordinates are pixels of the main window's client area, x right, y down.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qf::shell {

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

// The two page fonts made at start-up, and the window's own default font.
enum class PageFont { Light, Bold, Window };

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Centre };

// Keys that controls and the main window act on; every other key is Other.
enum class Key { Tab, Enter, Up, Down, PageUp, PageDown, Home, End, Other };

// Requests to the vertical scroll bar.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom, ThumbTrack, ThumbPosition, EndScroll };

// A loaded bitmap, owned by whoever loaded it until FreeBitmap.
struct BitmapHandle {
  int value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const BitmapHandle&, const BitmapHandle&) = default;
};

// A child control of the page.
struct ControlHandle {
  int value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const ControlHandle&, const ControlHandle&) = default;
};

// A drawing context for one paint, one owner-drawn button, or measuring only. Text is
// black on the white page; drawing outside the visible area is clipped away.
class Canvas {
public:
  virtual ~Canvas() = default;
  // The font for the following measuring and text drawing; stays selected.
  virtual void SelectFont(PageFont font) = 0;
  // Width and height of the text in the selected font.
  virtual Size TextExtent(std::string_view text) = 0;
  // One line of text inside band, clipped to it; no '&' prefix processing.
  virtual void DrawTextLine(const Rect& band, std::string_view text, HorizontalAlign horizontal,
                            VerticalAlign vertical) = 0;
  // Inverts every pixel of the rectangle (light on dark for a title).
  virtual void InvertRect(const Rect& area) = 0;
  // Copies a loaded bitmap at its natural size with its top-left corner at `at`.
  virtual void DrawBitmap(BitmapHandle bitmap, Point at) = 0;
};

// The program's bitmap resources, addressed by resource id.
class Bitmaps {
public:
  virtual ~Bitmaps() = default;
  // Natural size of the bitmap; absent when there is no such resource.
  virtual std::optional<Size> BitmapSize(int resourceId) = 0;
  // Loads the bitmap for drawing; a null handle when there is no such resource.
  virtual BitmapHandle LoadBitmap(int resourceId) = 0;
  // Releases a loaded bitmap; a null handle is ignored.
  virtual void FreeBitmap(BitmapHandle bitmap) = 0;
};

enum class ButtonStyle {
  PushButton,     // a standard default push button; the system draws its caption
  TextButton,     // owner-drawn with a one-pixel border; drawn on request by the program
  PictureButton,  // owner-drawn without border; drawn on request by the program
  CheckBox,       // toggles itself when clicked
};

// Child controls of the page. A click reaches the main window as a command with the
// control's id; a created control is visible until hidden.
class Controls {
public:
  virtual ~Controls() = default;
  // A single-line edit box that scrolls sideways, keeps its selection when it loses the
  // focus and takes at most `limit` characters. Its key presses are offered to the
  // program first (EditBoxProc); the ones it declines edit the text as usual.
  // Null handle on failure.
  virtual ControlHandle CreateEditBox(int id, const Rect& at, int limit) = 0;
  // A button of the style; `caption` is the window text. Null handle on failure.
  virtual ControlHandle CreateButton(ButtonStyle style, int id, const Rect& at,
                                     std::string_view caption) = 0;
  // Why the last creation failed, as the system's error number.
  virtual uint32_t LastError() = 0;
  // Moves and sizes the control without repainting it; a failure is ignored.
  virtual void MoveControl(ControlHandle control, const Rect& to) = 0;
  virtual void ShowControl(ControlHandle control, bool visible) = 0;
  virtual void FocusControl(ControlHandle control) = 0;
  virtual void DestroyControl(ControlHandle control) = 0;
  // Copies the control's text, cut to fit, NUL-terminated; returns its length.
  virtual int ControlText(ControlHandle control, std::span<char> buffer) = 0;
  virtual void SetChecked(ControlHandle control, bool checked) = 0;
  virtual bool IsChecked(ControlHandle control) = 0;
};

}  // namespace qf::shell
