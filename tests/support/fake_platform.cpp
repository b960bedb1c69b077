/*
 * Stands in for the platform in tests by recording what the code under test does: draws, controls,
 * bitmaps, scroll bar and messages, all in public fields a test can inspect. Paint and ErasePage
 * start each frame's record afresh. A control handle is its index in the controls vector plus one.
 * Destroyed controls stay in the vector marked not alive, so a stale handle is detected rather
 * than reused. Bitmap handles come from a counter and map to the resource they were loaded from.
 * Misuse is reported with ADD_FAILURE, which fails the test but lets it run on.
 */
#include "tests/support/fake_platform.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace qf::test {

void FakePlatform::Paint() {
  ErasePage();
  if (onPaint) onPaint();
}

// Clearing draws and resetting the font here keeps one paint's record and font from leaking into
// the next.
void FakePlatform::ErasePage() {
  ++paints;
  draws.clear();
  font_ = platform::PageFont::Window;
  if (onErase) onErase();
}

std::vector<FakePlatform::Draw> FakePlatform::TextDraws() const {
  std::vector<Draw> texts;
  for (const Draw& draw : draws)
    if (draw.kind == DrawKind::Text) texts.push_back(draw);
  return texts;
}

// Every character has the same width. For example, "abcd" with charWidth 7 measures 28 wide. The
// bold width is used only when a bold font is selected and boldCharWidth is positive.
platform::Size FakePlatform::TextExtent(std::string_view text) {
  const bool bold = font_ == platform::PageFont::Bold && boldCharWidth > 0;
  return {int(text.size()) * (bold ? boldCharWidth : charWidth), textHeight};
}

void FakePlatform::DrawTextLine(const platform::Rect& band, std::string_view text, platform::HorizontalAlign horizontal,
                                platform::VerticalAlign vertical) {
  draws.push_back({DrawKind::Text, band, std::string(text), horizontal, vertical, font_, 0});
}

void FakePlatform::InvertRect(const platform::Rect& area) {
  draws.push_back({DrawKind::Invert, area, {}, {}, {}, font_, 0});
}

// The drawn rectangle takes its size from the resource the handle was loaded from. A handle that
// was never loaded, or was already freed, draws nothing.
void FakePlatform::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  const auto live = liveBitmaps.find(bitmap.value);
  if (live == liveBitmaps.end()) {
    ADD_FAILURE() << "drawing bitmap handle " << bitmap.value << ", which is not loaded";
    return;
  }
  const platform::Size size = bitmapSizes.at(live->second);
  draws.push_back({DrawKind::Bitmap, {at.x, at.y, at.x + size.width, at.y + size.height}, {}, {}, {}, font_,
                   live->second});
}

std::optional<platform::Size> FakePlatform::BitmapSize(int resourceId) {
  const auto found = bitmapSizes.find(resourceId);
  if (found == bitmapSizes.end()) return std::nullopt;
  return found->second;
}

// A resource with no size in bitmapSizes gives the empty handle, which FreeBitmap ignores. Handles
// only count upward, so a freed handle is never handed out again.
platform::BitmapHandle FakePlatform::LoadBitmap(int resourceId) {
  if (!bitmapSizes.count(resourceId)) return {};
  const int handle = nextBitmap_++;
  liveBitmaps[handle] = resourceId;
  return {handle};
}

void FakePlatform::FreeBitmap(platform::BitmapHandle bitmap) {
  if (!bitmap) return;
  // A handle that was never loaded fails here under the same message as a second free.
  if (liveBitmaps.erase(bitmap.value) == 0) ADD_FAILURE() << "bitmap handle " << bitmap.value << " freed twice";
}

// With failCreates set, nothing is stored and the empty handle comes back. Otherwise the handle is
// the new size of the vector, so the first control gets 1 and 0 never names a control.
platform::ControlHandle FakePlatform::Add(Control control) {
  if (failCreates) return {};
  controls.push_back(std::move(control));
  return {int(controls.size())};
}

platform::ControlHandle FakePlatform::CreateEditBox(int id, const platform::Rect& at, int limit) {
  return Add({ControlKind::EditBox, id, at, {}, limit});
}

platform::ControlHandle FakePlatform::CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                                std::string_view caption) {
  // The style's value indexes this table, so the order must follow the enumerators of ButtonStyle.
  static constexpr ControlKind kKinds[] = {ControlKind::PushButton, ControlKind::TextButton,
                                           ControlKind::PictureButton, ControlKind::CheckBox};
  return Add({kKinds[int(style)], id, at, std::string(caption)});
}

// A bad handle gets a shared dummy control, so the caller's write lands somewhere harmless after
// the failure is reported. A destroyed control is still returned after its failure.
FakePlatform::Control& FakePlatform::At(platform::ControlHandle control) {
  static Control none;
  if (control.value < 1 || size_t(control.value) > controls.size()) {
    ADD_FAILURE() << "control handle " << control.value << " was never given out";
    return none;
  }
  Control& found = controls[size_t(control.value - 1)];
  if (!found.alive) ADD_FAILURE() << "control " << found.id << " used after it was destroyed";
  return found;
}

void FakePlatform::MoveControl(platform::ControlHandle control, const platform::Rect& to) {
  Control& moved = At(control);
  moved.rect = to;
  ++moved.moves;
}

void FakePlatform::ShowControl(platform::ControlHandle control, bool visible) { At(control).visible = visible; }

void FakePlatform::DestroyControl(platform::ControlHandle control) {
  At(control).alive = false;
  // Focus is dropped only when the destroyed control held it.
  if (focused == control.value) focused = 0;
}

// At most buffer size minus one characters are copied, and the copy is always terminated. For
// example, "hello" into a buffer of 4 gives "hel" and returns 3. An empty buffer returns 0 without
// looking up the control.
int FakePlatform::ControlText(platform::ControlHandle control, std::span<char> buffer) {
  if (buffer.empty()) return 0;
  const std::string& text = At(control).text;
  const size_t length = std::min(text.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), text.data(), length);
  buffer[length] = '\0';
  return int(length);
}

void FakePlatform::SetChecked(platform::ControlHandle control, bool checked) { At(control).checked = checked; }

bool FakePlatform::IsChecked(platform::ControlHandle control) { return At(control).checked; }

// Destroyed controls are skipped, so after a page rebuild the live control with the same id is
// found.
const FakePlatform::Control* FakePlatform::Find(int id) const {
  for (const Control& control : controls)
    if (control.alive && control.id == id) return &control;
  return nullptr;
}

int FakePlatform::LiveControls() const {
  return int(std::count_if(controls.begin(), controls.end(), [](const Control& c) { return c.alive; }));
}

// Like a scroll bar that is kept when it cannot scroll: disabled once the page size
// covers the whole range 0..maximum.
void FakePlatform::SetScrollBar(int maximum, int page) {
  // For example, maximum 99 with page 100 leaves the bar disabled, and page 50 enables it. sets
  // counts every call.
  scrollBar = {maximum, page, 0, maximum + 1 > page, scrollBar.sets + 1};
}

void FakePlatform::ShowMessage(std::string_view text, std::string_view caption) {
  messages.push_back({std::string(text), std::string(caption)});
}

// The message is recorded even when an answer is queued. With no answers queued, the reply is yes.
bool FakePlatform::Ask(std::string_view text, std::string_view caption) {
  ShowMessage(text, caption);
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace qf::test
