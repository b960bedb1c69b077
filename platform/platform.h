#pragma once
// Everything the reader asks of the system it runs on, in one place. A front end fills
// these interfaces: the Qt reader (shell/qt) for people, the headless platform for the
// driver and the tests. Each layer takes only the small parts it needs: the book layer
// the clock and the state file, the script the sound, the page display the canvas,
// bitmaps, controls and its page window, the shell all of them.
//
// Every call is made on the one user-interface thread. "At once" means before the call
// returns; "later" means after the current input has been handled, on the same thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace qf::platform {

// ---- Drawing ---------------------------------------------------------------------------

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
  // Erases everything this paint has drawn to white, for another pass of the same paint.
  virtual void ErasePage() = 0;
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

// ---- Page controls ---------------------------------------------------------------------

enum class ButtonStyle {
  PushButton,     // a standard default push button; the system draws its caption
  TextButton,     // owner-drawn with a one-pixel border; drawn on request by the program
  PictureButton,  // owner-drawn without border; drawn on request by the program
  CheckBox,       // toggles itself when clicked
};

// Child controls of the page. A click reaches the reader as a command with the control's
// id (code 0); an edit box's commit as a command with the code the page gives it. A
// created control is visible until hidden. Owner-drawn buttons are drawn by the reader
// (Reader::OnDrawItem) whenever the system needs them drawn.
class Controls {
public:
  virtual ~Controls() = default;
  // A single-line edit box that scrolls sideways, keeps its selection when it loses the
  // focus and takes at most `limit` characters. Its key presses are offered to the
  // reader first (Reader::OnEditKey); the ones it declines edit the text as usual.
  // Null handle on failure.
  virtual ControlHandle CreateEditBox(int id, const Rect& at, int limit) = 0;
  // A button of the style; `caption` is the window text. Null handle on failure. An
  // owner-drawn text button does not show its window text, but a screen reader says it.
  virtual ControlHandle CreateButton(ButtonStyle style, int id, const Rect& at, std::string_view caption) = 0;
  // The bitmap resource a picture button shows, told once after it was made, so that the
  // front end can name the button after its picture for a screen reader. The reader draws
  // it from the button's top-left corner: what it covers needs no white under it.
  virtual void SetButtonPicture(ControlHandle button, int resourceId) = 0;
  // What a button belongs to, for a screen reader, where its caption alone does not say
  // (several "help" buttons on one page): told after the page is built.
  virtual void DescribeControl(ControlHandle, std::string_view) {}
  // What a screen reader calls a picture button, where the book gives its picture words;
  // told after SetButtonPicture, in place of the name the front end gave it.
  virtual void NameControl(ControlHandle, std::string_view) {}
  // Why the last creation failed, in words a message box can show ("out of memory").
  virtual std::string_view LastFailure() = 0;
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

// What the page display needs of the window that shows it, beyond drawing and controls.
class PageWindow {
public:
  virtual ~PageWindow() = default;
  virtual Rect ClientRect() = 0;
  // Metrics of the window's own default font (not the page fonts).
  virtual FontMetrics DefaultFontMetrics() = 0;
  // A drawing context for measuring text while a page is built, outside any paint.
  virtual Canvas& MeasuringCanvas() = 0;
  // Vertical scroll bar: range 0..maximum, page size `page`, position 0, redrawn. It
  // stays visible but disabled while there is nothing to scroll.
  virtual void SetScrollBar(int maximum, int page) = 0;
  // A modal message box with an OK button; an empty caption means the system's default.
  // Work goes on when the reader has closed it.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // Asks the window to close later (the reader's Exit).
  virtual void PostClose() = 0;
  // Delivers a command to the reader at once, as a control would.
  virtual void SendCommand(int controlId, int code) = 0;
  // Delivers a scroll request to the reader at once.
  virtual void SendScroll(ScrollRequest request) = 0;
};

// ---- Inputs ----------------------------------------------------------------------------

// What a front end delivers to the reader (shell::Reader): the main window's messages as
// calls, each handled before it returns.
class WindowEvents {
public:
  virtual ~WindowEvents() = default;
  // The main window exists with its client area, before it is shown or painted.
  virtual void OnCreate() = 0;
  // The main window is going away; no call follows.
  virtual void OnDestroy() = 0;
  // The client area's new size, also once during creation.
  virtual void OnSize(int width, int height) = 0;
  // Paint the whole page area on this canvas (the window has erased it to white).
  virtual void OnPaint(Canvas& canvas) = 0;
  // Draw the owner-drawn button with that id into its own canvas, over itemRect.
  virtual void OnDrawItem(int controlId, Canvas& canvas, const Rect& itemRect) = 0;
  // A key pressed while the main window (not an edit box) has the focus.
  virtual void OnKeyDown(Key key) = 0;
  // A key pressed in an edit box of the page; true when the reader took it, false when
  // the edit box should handle it as usual.
  virtual bool OnEditKey(int controlId, Key key) = 0;
  // A key with its modifiers, offered before the control with the focus sees it: true
  // when the reader took it as one of its shortcuts (it then goes no further).
  virtual bool OnKeyChord(const KeyChord&) { return false; }
  // The keyboard is moving the focus to this page control: the reader scrolls the page
  // so that it stands wholly in view, and has it placed and shown, before this returns.
  virtual void OnBringIntoView(ControlHandle) {}
  // A menu item, toolbar button or page control was used.
  virtual void OnCommand(int id, int code) = 0;
  virtual void OnTimer(int id) = 0;
  virtual void OnVScroll(ScrollRequest request) = 0;
};

// ---- The main window -------------------------------------------------------------------

struct MenuItem {
  int id = 0;
  std::string_view text;  // '&' marks the mnemonic letter
};

struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
  int trackPosition = 0;  // where the thumb is being dragged
};

// The one top-level window: a menu bar, the page area with its vertical scroll bar, and
// the toolbar along the bottom. Inputs reach the reader as calls on shell::Reader.
class MainWindow : public PageWindow {
public:
  // The menu bar's one pop-up, with its items in order; each sends its id as a command.
  virtual void SetMenu(std::string_view title, std::span<const MenuItem> items) = 0;
  // The page fonts, Light (weight 300) and Bold (700). `height` is a font request as the
  // reader computes it: negative, asking for a character height of -height pixels from
  // the top of the tallest letter to the bottom of the lowest (no internal leading).
  virtual void CreatePageFonts(int height) = 0;
  // Range 0..maximum and page size, leaving the position; visible but disabled while
  // there is nothing to scroll; redrawn.
  virtual void SetScrollRange(int maximum, int page) = 0;
  virtual ScrollInfo ScrollBar() = 0;
  // Sets the position and returns it as the bar clamped it, to
  // minimum .. maximum - page + 1.
  virtual int SetScrollPosition(int position) = 0;
  // Moves what the page area shows by dy pixels (negative moves it up), with the page's
  // controls; the band uncovered is painted later. The toolbar stays.
  virtual void ScrollPage(const Rect& pageArea, int dy) = 0;
  // Erases the whole client area and paints it at once (Reader::OnPaint runs inside).
  virtual void RepaintNow() = 0;
  // Delivers the scroll request later (keys are handled after the key message).
  virtual void PostScroll(ScrollRequest request) = 0;
  // A single-shot or repeating timer; its ticks reach Reader::OnTimer with the id.
  virtual void StartTimer(int id, int milliseconds) = 0;
  virtual void StopTimer(int id) = 0;
  // A modal question with Yes and No buttons; true for Yes. The reader asks before the
  // input that raised the question has changed anything, so a front end that cannot wait
  // for the answer (a web page) may answer No at once and deliver the same input again
  // once the reader has chosen Yes.
  virtual bool Ask(std::string_view text, std::string_view caption) = 0;
  // What the page says, for a screen reader: its texts and titles in reading order, a
  // line end for each line or paragraph break. Told after every page build; the painted
  // page is what a sighted reader sees.
  virtual void SetPageText(std::string_view text) = 0;
  // The page's heading (its first title; empty when it has none), the name a screen
  // reader gives the page. Told with the text.
  virtual void SetPageHeading(std::string_view) {}
};

// The six bitmap buttons along the bottom of the main window. A click reaches the reader
// as a command with the button's id.
class Toolbar {
public:
  virtual ~Toolbar() = default;
  // Null handle on failure. `name` is not shown: it is what a screen reader calls the
  // button ("Help").
  virtual ControlHandle CreateToolbarButton(int id, std::string_view name, int bitmapId, const Rect& at) = 0;
  // Moves the button and repaints it.
  virtual void MoveToolbarButton(ControlHandle button, const Rect& to) = 0;
  // Shows the bitmap on the button and enables or disables it.
  virtual void SetToolbarButton(ControlHandle button, int bitmapId, bool enabled) = 0;
  // The keys that press the button ("Alt+Left"), told once after it was made: shown where
  // a person or a screen reader learns what the button does.
  virtual void SetToolbarButtonKeys(ControlHandle, std::string_view) {}
};

// ---- System ----------------------------------------------------------------------------

class Clock {
public:
  virtual ~Clock() = default;
  virtual uint32_t Milliseconds() = 0;  // time since the system started
};

struct VersionPair {
  int major = 0;
  int minor = 0;
};

class System : public Clock {
public:
  virtual int ScreenHeight() = 0;        // of the primary screen, in pixels
  virtual int VerticalPixelsPerInch() = 0;  // logical, for the page fonts
  virtual VersionPair SystemVersion() = 0;  // the operating system's major.minor
};

// Sound playback as the markup asks for it. Playing a name the program carries no sound
// for (the empty name included) plays nothing and stops whatever is still playing.
class SoundPlayer {
public:
  virtual ~SoundPlayer() = default;
  virtual void Play(std::string_view resourceName) = 0;  // asynchronous
  virtual void Stop() = 0;
};

// ---- The state file --------------------------------------------------------------------

// The file that keeps a reading between runs. Holding it open also keeps a second copy
// of the program from running. It never holds a mixture of two readings: a write that
// fails part-way, or a run that ends in the middle of one, leaves what was there before.
class StateFile {
public:
  enum class OpenResult { Opened, Created, Refused };
  virtual ~StateFile() = default;
  // Opens the file for exclusive reading and writing, creating it when missing. A file
  // with no bytes at all, which is what a first run cut short before its first write
  // leaves, counts as created too.
  virtual OpenResult Open() = 0;
  // Reads from the start of the file; returns how many bytes were read.
  virtual size_t Read(std::span<uint8_t> into) = 0;
  // A file shorter than `bytes` (a new, empty one too) takes them in its place, so that
  // a run that ends before its write still leaves them whole; a longer file is left
  // alone. False on failure.
  virtual bool MakeWhole(std::span<const uint8_t> bytes) = 0;
  // Puts `bytes` at the start of the file, leaving any longer tail alone, in one step:
  // afterwards the file holds either all of them or, on failure, what it held before.
  // False on failure.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual void Close() = 0;
  // Why the last Write failed, in a few words the reader can act on ("writing
  // QFG1Glimmerdeep.dat.new: No space left on device"); empty when the file cannot tell.
  virtual std::string WriteFailure() const { return {}; }
};

// The copy of the reader that holds the state file, when it is not this one.
class RunningCopy {
public:
  virtual ~RunningCopy() = default;
  // Raises, activates and pins the running copy's window; false when none answers.
  virtual bool BringForward() = 0;
};

// Where no other copy can be reached (a headless run, a test): none ever answers.
class NoRunningCopy : public RunningCopy {
public:
  bool BringForward() override { return false; }
};

}  // namespace qf::platform
