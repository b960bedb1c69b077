#pragma once
// A window system for tests: fixed metrics (every character the same width, every text
// the same height), a recording of what the last paint drew and of every control made,
// a settable bitmap table, scripted message-box answers and a settable clock.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace qf::test {

class FakePlatform : public platform::Canvas,
                     public platform::Bitmaps,
                     public platform::Controls,
                     public platform::PageWindow {
public:
  // Metrics: every character charWidth wide (boldCharWidth in the bold page font, when
  // set), every text textHeight high.
  int charWidth = 8;
  int boldCharWidth = 0;
  int textHeight = 16;
  platform::FontMetrics defaultFont{16, 8};
  platform::Rect clientRect{0, 0, 300, 400};
  uint32_t ticks = 0;
  uint32_t TickCount() const { return ticks; }

  // ---- Painting -------------------------------------------------------------------
  enum class DrawKind { Text, Invert, Bitmap };
  struct Draw {
    DrawKind kind = DrawKind::Text;
    platform::Rect rect;  // Text: the band; Invert: the area; Bitmap: where it landed, at its size
    std::string text;
    platform::HorizontalAlign horizontal = platform::HorizontalAlign::Left;
    platform::VerticalAlign vertical = platform::VerticalAlign::Centre;
    platform::PageFont font = platform::PageFont::Window;
    int resourceId = 0;
  };
  // What the latest paint drew, in order; every paint starts on an erased window.
  std::vector<Draw> draws;
  int paints = 0;
  // Runs the paint handler over this canvas; set by the test.
  std::function<void()> onPaint;
  // Runs whenever the page is erased, at the start of every pass.
  std::function<void()> onErase;
  void Paint();
  std::vector<Draw> TextDraws() const;

  // ---- Bitmaps --------------------------------------------------------------------
  void SetBitmap(int resourceId, platform::Size size) { bitmapSizes[resourceId] = size; }
  std::map<int, platform::Size> bitmapSizes;
  // Resource ids of the bitmaps loaded and not yet freed, by handle.
  std::map<int, int> liveBitmaps;

  // ---- Controls -------------------------------------------------------------------
  enum class ControlKind { EditBox, PushButton, TextButton, PictureButton, CheckBox };
  struct Control {
    ControlKind kind = ControlKind::EditBox;
    int id = 0;
    platform::Rect rect;
    std::string text;
    int limit = 0;
    bool visible = true;
    bool alive = true;
    bool checked = false;
    int moves = 0;
  };
  // Every control ever made, by handle - 1, destroyed ones included.
  std::vector<Control> controls;
  bool failCreates = false;
  std::string lastFailure = "out of memory";
  int focused = 0;  // handle of the control with the keyboard focus
  // The live control with that id, or null.
  const Control* Find(int id) const;
  int LiveControls() const;

  // ---- Window ---------------------------------------------------------------------
  struct ScrollBar {
    int maximum = 0;
    int page = 0;
    int position = 0;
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
  bool Ask(std::string_view text, std::string_view caption);
  int closeRequests = 0;
  std::vector<std::pair<int, int>> commands;  // id, code
  std::vector<platform::ScrollRequest> scrolls;

  // platform::Canvas
  void SelectFont(platform::PageFont font) override { font_ = font; }
  platform::Size TextExtent(std::string_view text) override;
  void DrawTextLine(const platform::Rect& band, std::string_view text, platform::HorizontalAlign horizontal,
                    platform::VerticalAlign vertical) override;
  void InvertRect(const platform::Rect& area) override;
  void DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) override;
  // Another pass of the same paint: counted as a paint of its own, on an erased window.
  void ErasePage() override;

  // platform::Bitmaps
  std::optional<platform::Size> BitmapSize(int resourceId) override;
  platform::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(platform::BitmapHandle bitmap) override;

  // platform::Controls
  platform::ControlHandle CreateEditBox(int id, const platform::Rect& at, int limit) override;
  platform::ControlHandle CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                    std::string_view caption) override;
  std::string_view LastFailure() override { return lastFailure; }
  void MoveControl(platform::ControlHandle control, const platform::Rect& to) override;
  void ShowControl(platform::ControlHandle control, bool visible) override;
  void FocusControl(platform::ControlHandle control) override { focused = control.value; }
  void DestroyControl(platform::ControlHandle control) override;
  int ControlText(platform::ControlHandle control, std::span<char> buffer) override;
  void SetChecked(platform::ControlHandle control, bool checked) override;
  bool IsChecked(platform::ControlHandle control) override;

  // platform::PageWindow
  platform::Rect ClientRect() override { return clientRect; }
  platform::FontMetrics DefaultFontMetrics() override { return defaultFont; }
  platform::Canvas& MeasuringCanvas() override { return *this; }
  void SetScrollBar(int maximum, int page) override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void PostClose() override { ++closeRequests; }
  void SendCommand(int controlId, int code) override { commands.emplace_back(controlId, code); }
  void SendScroll(platform::ScrollRequest request) override { scrolls.push_back(request); }

  // The control behind a handle; fails the test for a handle never given out.
  Control& At(platform::ControlHandle control);

private:
  platform::ControlHandle Add(Control control);

  platform::PageFont font_ = platform::PageFont::Window;
  int nextBitmap_ = 1;
};

}  // namespace qf::test
