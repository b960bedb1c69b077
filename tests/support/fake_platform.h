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

#include "display/page_window.h"
#include "shell/platform.h"

namespace qf::test {

class FakePlatform : public shell::Canvas,
                     public shell::Bitmaps,
                     public shell::Controls,
                     public display::PageWindow {
public:
  // Metrics: every character charWidth wide (boldCharWidth in the bold page font, when
  // set), every text textHeight high.
  int charWidth = 8;
  int boldCharWidth = 0;
  int textHeight = 16;
  shell::FontMetrics defaultFont{16, 8};
  shell::Rect clientRect{0, 0, 300, 400};
  uint32_t ticks = 0;
  uint32_t TickCount() const { return ticks; }

  // ---- Painting -------------------------------------------------------------------
  enum class DrawKind { Text, Invert, Bitmap };
  struct Draw {
    DrawKind kind = DrawKind::Text;
    shell::Rect rect;  // Text: the band; Invert: the area; Bitmap: where it landed, at its size
    std::string text;
    shell::HorizontalAlign horizontal = shell::HorizontalAlign::Left;
    shell::VerticalAlign vertical = shell::VerticalAlign::Centre;
    shell::PageFont font = shell::PageFont::Window;
    int resourceId = 0;
  };
  // What the latest paint drew, in order; every paint starts on an erased window.
  std::vector<Draw> draws;
  int paints = 0;
  // Runs one pass over this canvas; set by the test. Paint and RepaintNow call it.
  std::function<void()> onPaint;
  void Paint();
  std::vector<Draw> TextDraws() const;

  // ---- Bitmaps --------------------------------------------------------------------
  void SetBitmap(int resourceId, shell::Size size) { bitmapSizes[resourceId] = size; }
  std::map<int, shell::Size> bitmapSizes;
  // Resource ids of the bitmaps loaded and not yet freed, by handle.
  std::map<int, int> liveBitmaps;

  // ---- Controls -------------------------------------------------------------------
  enum class ControlKind { EditBox, PushButton, TextButton, PictureButton, CheckBox };
  struct Control {
    ControlKind kind = ControlKind::EditBox;
    int id = 0;
    shell::Rect rect;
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
  uint32_t lastError = 0;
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
  std::vector<shell::ScrollRequest> scrolls;

  // shell::Canvas
  void SelectFont(shell::PageFont font) override { font_ = font; }
  shell::Size TextExtent(std::string_view text) override;
  void DrawTextLine(const shell::Rect& band, std::string_view text, shell::HorizontalAlign horizontal,
                    shell::VerticalAlign vertical) override;
  void InvertRect(const shell::Rect& area) override;
  void DrawBitmap(shell::BitmapHandle bitmap, shell::Point at) override;

  // shell::Bitmaps
  std::optional<shell::Size> BitmapSize(int resourceId) override;
  shell::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(shell::BitmapHandle bitmap) override;

  // shell::Controls
  shell::ControlHandle CreateEditBox(int id, const shell::Rect& at, int limit) override;
  shell::ControlHandle CreateButton(shell::ButtonStyle style, int id, const shell::Rect& at,
                                    std::string_view caption) override;
  uint32_t LastError() override { return lastError; }
  void MoveControl(shell::ControlHandle control, const shell::Rect& to) override;
  void ShowControl(shell::ControlHandle control, bool visible) override;
  void FocusControl(shell::ControlHandle control) override { focused = control.value; }
  void DestroyControl(shell::ControlHandle control) override;
  int ControlText(shell::ControlHandle control, std::span<char> buffer) override;
  void SetChecked(shell::ControlHandle control, bool checked) override;
  bool IsChecked(shell::ControlHandle control) override;

  // display::PageWindow
  shell::Rect ClientRect() override { return clientRect; }
  shell::FontMetrics DefaultFontMetrics() override { return defaultFont; }
  shell::Canvas& MeasuringCanvas() override { return *this; }
  void SetScrollBar(int maximum, int page) override;
  void RepaintNow() override { Paint(); }
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void PostClose() override { ++closeRequests; }
  void SendCommand(int controlId, int code) override { commands.emplace_back(controlId, code); }
  void SendScroll(shell::ScrollRequest request) override { scrolls.push_back(request); }

  // The control behind a handle; fails the test for a handle never given out.
  Control& At(shell::ControlHandle control);

private:
  shell::ControlHandle Add(Control control);

  shell::PageFont font_ = shell::PageFont::Window;
  int nextBitmap_ = 1;
};

}  // namespace qf::test
