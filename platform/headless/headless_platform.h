#pragma once
// A window system without a window, for the headless driver and the tests: fixed metrics
// (every character the same width, every text the same height), a record of what the
// last paint drew and of every control and toolbar button, settable bitmaps, scripted
// answers to questions, a settable clock, and posted messages and timer ticks that are
// delivered when the caller says so. Misuse (a control used after it was destroyed, a
// bitmap freed twice) is kept in `faults` instead of crashing.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace qf::platform {

class HeadlessPlatform : public Canvas,
                         public Bitmaps,
                         public Controls,
                         public MainWindow,
                         public Toolbar,
                         public System,
                         public SoundPlayer {
public:
  // Where inputs go: the reader. Paint, posted messages and timers are delivered to it.
  WindowEvents* events = nullptr;
  std::vector<std::string> faults;

  // ---- Metrics ------------------------------------------------------------------------
  // Every character charWidth wide (boldCharWidth in the bold page font, when set), every
  // text textHeight high.
  int charWidth = 8;
  int boldCharWidth = 0;
  int textHeight = 16;
  FontMetrics defaultFont{16, 8};
  Rect clientRect{0, 0, 300, 400};
  int screenHeight = 768;
  int pixelsPerInch = 96;
  VersionPair version{6, 1};
  uint32_t ticks = 0;
  Clock* clock = nullptr;  // when set, the time is read from it instead of `ticks`

  // ---- Painting -----------------------------------------------------------------------
  enum class DrawKind { Text, Invert, Bitmap };
  struct Draw {
    DrawKind kind = DrawKind::Text;
    Rect rect;  // Text: the band; Invert: the area; Bitmap: where it landed, at its size
    std::string text;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Centre;
    PageFont font = PageFont::Window;
    int resourceId = 0;
  };
  // What the latest pass drew, in order; every pass starts on an erased window.
  std::vector<Draw> draws;
  int paints = 0;  // passes, counted by ErasePage
  // Runs in place of the reader's paint when set (tests of the page alone).
  std::function<void()> onPaint;
  // Runs whenever the page is erased, at the start of every pass.
  std::function<void()> onErase;
  // One paint of the window: erase, then the paint handler.
  void Paint();
  std::vector<Draw> TextDraws() const;

  // ---- Bitmaps ------------------------------------------------------------------------
  void SetBitmap(int resourceId, Size size) { bitmapSizes[resourceId] = size; }
  std::map<int, Size> bitmapSizes;
  // Asked for a size the table does not hold (the driver's artwork catalog).
  std::function<std::optional<Size>(int)> bitmapLookup;
  // Resource ids of the bitmaps loaded and not yet freed, by handle.
  std::map<int, int> liveBitmaps;

  // ---- Controls and toolbar buttons ---------------------------------------------------
  enum class ControlKind { EditBox, PushButton, TextButton, PictureButton, CheckBox, ToolbarButton };
  struct Control {
    ControlKind kind = ControlKind::EditBox;
    int id = 0;
    Rect rect;
    std::string text;
    int limit = 0;
    bool visible = true;
    bool alive = true;
    bool checked = false;
    int moves = 0;
    int bitmapId = 0;     // toolbar and picture buttons
    bool enabled = true;  // toolbar buttons
  };
  // Every control ever made, by handle - 1, destroyed ones included.
  std::vector<Control> controls;
  bool failCreates = false;
  std::string lastFailure = "out of memory";
  int focused = 0;  // handle of the control with the keyboard focus
  // The live page control with that id, or null.
  const Control* Find(int id) const;
  Control* FindMutable(int id);
  // The toolbar button with that command id, or null.
  const Control* ToolbarButton(int id) const;
  int LiveControls() const;
  // The control behind a handle; a handle never given out is a fault.
  Control& At(ControlHandle control);

  // ---- Window -------------------------------------------------------------------------
  struct ScrollBarState {
    int maximum = 0;
    int page = 0;
    int position = 0;
    int trackPosition = 0;
    bool enabled = false;
    int sets = 0;
  } scrollBar;
  struct Message {
    std::string text;
    std::string caption;
  };
  std::vector<Message> messages;
  // Answers for questions, taken in order; Yes once they run out.
  std::deque<bool> answers;
  std::string menuTitle;
  std::vector<std::pair<int, std::string>> menu;
  int pageFontHeight = 0;
  int closeRequests = 0;
  std::string pageText;  // as the last page build told it
  std::vector<std::pair<int, int>> commands;  // id, code: every command sent
  std::vector<ScrollRequest> scrolls;         // every scroll request sent or posted
  std::vector<int> scrolledBy;                // every ScrollPage distance
  std::map<int, int> timers;                  // running timers: id -> milliseconds
  std::vector<std::string> sounds;            // "play NAME" and "stop"

  // Delivers the posted scroll requests, in order.
  void RunPosted();
  // A tick of a running timer; false when no such timer runs.
  bool FireTimer(int id);

  // Canvas
  void SelectFont(PageFont font) override { font_ = font; }
  Size TextExtent(std::string_view text) override;
  void DrawTextLine(const Rect& band, std::string_view text, HorizontalAlign horizontal,
                    VerticalAlign vertical) override;
  void InvertRect(const Rect& area) override;
  void DrawBitmap(BitmapHandle bitmap, Point at) override;
  void ErasePage() override;

  // Bitmaps
  std::optional<Size> BitmapSize(int resourceId) override;
  BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(BitmapHandle bitmap) override;

  // Controls
  ControlHandle CreateEditBox(int id, const Rect& at, int limit) override;
  ControlHandle CreateButton(ButtonStyle style, int id, const Rect& at, std::string_view caption) override;
  void SetButtonPicture(ControlHandle button, int resourceId) override { At(button).bitmapId = resourceId; }
  std::string_view LastFailure() override { return lastFailure; }
  void MoveControl(ControlHandle control, const Rect& to) override;
  void ShowControl(ControlHandle control, bool visible) override;
  void FocusControl(ControlHandle control) override { focused = control.value; }
  void DestroyControl(ControlHandle control) override;
  int ControlText(ControlHandle control, std::span<char> buffer) override;
  void SetChecked(ControlHandle control, bool checked) override;
  bool IsChecked(ControlHandle control) override;

  // PageWindow
  Rect ClientRect() override { return clientRect; }
  FontMetrics DefaultFontMetrics() override { return defaultFont; }
  Canvas& MeasuringCanvas() override { return *this; }
  void SetScrollBar(int maximum, int page) override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void PostClose() override { ++closeRequests; }
  void SendCommand(int controlId, int code) override;
  void SendScroll(ScrollRequest request) override;

  // MainWindow
  void SetMenu(std::string_view title, std::span<const MenuItem> items) override;
  void CreatePageFonts(int height) override { pageFontHeight = height; }
  void SetScrollRange(int maximum, int page) override;
  ScrollInfo ScrollBar() override;
  int SetScrollPosition(int position) override;
  void ScrollPage(const Rect& pageArea, int dy) override;
  void RepaintNow() override { Paint(); }
  void PostScroll(ScrollRequest request) override;
  void StartTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
  void StopTimer(int id) override { timers.erase(id); }
  bool Ask(std::string_view text, std::string_view caption) override;
  void SetPageText(std::string_view text) override { pageText = text; }

  // Toolbar
  ControlHandle CreateToolbarButton(int id, std::string_view name, int bitmapId, const Rect& at) override;
  void MoveToolbarButton(ControlHandle button, const Rect& to) override;
  void SetToolbarButton(ControlHandle button, int bitmapId, bool enabled) override;

  // System
  uint32_t Milliseconds() override { return clock ? clock->Milliseconds() : ticks; }
  int ScreenHeight() override { return screenHeight; }
  int VerticalPixelsPerInch() override { return pixelsPerInch; }
  VersionPair SystemVersion() override { return version; }

  // SoundPlayer
  void Play(std::string_view resourceName) override { sounds.push_back("play " + std::string(resourceName)); }
  void Stop() override { sounds.push_back("stop"); }

private:
  ControlHandle Add(Control control);
  int ClampedPosition(int position) const;

  PageFont font_ = PageFont::Window;
  int nextBitmap_ = 1;
  std::deque<ScrollRequest> posted_;
  // What a handle that was never given out reaches: this platform's own, blank each time.
  Control strayControl_;
};

}  // namespace qf::platform
