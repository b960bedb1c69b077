/*
 * Stands in for the window system with no screen: paints, controls, bitmaps, the scroll bar,
 * messages and commands are kept as plain records a test can read. Each paint starts from an
 * erase, so `draws` holds only the latest paint. Control handles are positions in `controls`
 * counted from 1. Bitmap handles come from a counter and map to their resource id while loaded.
 * Misuse of a handle (drawing or freeing a bitmap that is not loaded, a control handle never given
 * out, a destroyed control) is recorded in `faults` rather than stopping the run.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

namespace qf::platform {

// The erase runs first so that the previous paint's draws and font are gone; the `onPaint` hook,
// when set, replaces the events' handler.
void HeadlessPlatform::Paint() {
  ErasePage();
  if (onPaint) {
    onPaint();
  } else if (events) {
    events->OnPaint(*this);
  }
}

void HeadlessPlatform::ErasePage() {
  ++paints;
  draws.clear();
  // Each paint starts in the window font, so a bold font chosen in one paint cannot carry into the
  // next.
  font_ = PageFont::Window;
  if (onErase) onErase();
}

std::vector<HeadlessPlatform::Draw> HeadlessPlatform::TextDraws() const {
  std::vector<Draw> texts;
  for (const Draw& draw : draws)
    if (draw.kind == DrawKind::Text) texts.push_back(draw);
  return texts;
}

Size HeadlessPlatform::TextExtent(std::string_view text) {
  // Bold text is measured with its own width only when `boldCharWidth` is positive. For example,
  // "abc" in the light font with charWidth 8 gives a width of 24.
  const bool bold = font_ == PageFont::Bold && boldCharWidth > 0;
  return {int(text.size()) * (bold ? boldCharWidth : charWidth), textHeight};
}

void HeadlessPlatform::DrawTextLine(const Rect& band, std::string_view text, HorizontalAlign horizontal,
                                    VerticalAlign vertical) {
  draws.push_back({DrawKind::Text, band, std::string(text), horizontal, vertical, font_, 0});
}

void HeadlessPlatform::InvertRect(const Rect& area) { draws.push_back({DrawKind::Invert, area, {}, {}, {}, font_, 0}); }

void HeadlessPlatform::DrawBitmap(BitmapHandle bitmap, Point at) {
  const auto live = liveBitmaps.find(bitmap.value);
  if (live == liveBitmaps.end()) {
    faults.push_back("drawing bitmap handle " + std::to_string(bitmap.value) + ", which is not loaded");
    return;
  }
  // The rectangle is sized from the resource the handle was loaded from; a resource with no known
  // size gives an empty rectangle at the point.
  const Size size = BitmapSize(live->second).value_or(Size{});
  draws.push_back({DrawKind::Bitmap, {at.x, at.y, at.x + size.width, at.y + size.height}, {}, {}, {}, font_,
                   live->second});
}

std::optional<Size> HeadlessPlatform::BitmapSize(int resourceId) {
  const auto found = bitmapSizes.find(resourceId);
  if (found != bitmapSizes.end()) return found->second;
  if (bitmapLookup) return bitmapLookup(resourceId);
  return std::nullopt;
}

BitmapHandle HeadlessPlatform::LoadBitmap(int resourceId) {
  // A resource with no size, neither in `bitmapSizes` nor from `bitmapLookup`, loads as the null
  // handle.
  if (!BitmapSize(resourceId)) return {};
  // Handles are never reused, so a handle kept after its free cannot match a later bitmap and is
  // reported instead.
  const int handle = nextBitmap_++;
  liveBitmaps[handle] = resourceId;
  return {handle};
}

void HeadlessPlatform::FreeBitmap(BitmapHandle bitmap) {
  if (!bitmap) return;
  // An erase of nothing means the handle is not live: either freed already or never loaded.
  if (liveBitmaps.erase(bitmap.value) == 0)
    faults.push_back("bitmap handle " + std::to_string(bitmap.value) + " freed twice");
}

ControlHandle HeadlessPlatform::Add(Control control) {
  // With `failCreates` set, every create gives the null handle and no control is recorded.
  if (failCreates) return {};
  controls.push_back(std::move(control));
  // Controls are never removed, only marked dead, so position plus one stays a stable handle and 0
  // stays null.
  return {int(controls.size())};
}

ControlHandle HeadlessPlatform::CreateEditBox(int id, const Rect& at, int limit) {
  return Add({ControlKind::EditBox, id, at, {}, limit});
}

ControlHandle HeadlessPlatform::CreateButton(ButtonStyle style, int id, const Rect& at, std::string_view caption) {
  static constexpr ControlKind kKinds[] = {ControlKind::PushButton, ControlKind::TextButton,
                                           ControlKind::PictureButton, ControlKind::CheckBox};
  return Add({kKinds[int(style)], id, at, std::string(caption)});
}

HeadlessPlatform::Control& HeadlessPlatform::At(ControlHandle control) {
  // An unknown handle gets a scratch control that is reset on each such call, so the caller's
  // writes land nowhere.
  if (control.value < 1 || size_t(control.value) > controls.size()) {
    faults.push_back("control handle " + std::to_string(control.value) + " was never given out");
    strayControl_ = Control{};
    return strayControl_;
  }
  Control& found = controls[size_t(control.value - 1)];
  // A destroyed control is still returned after the fault is noted, so the call goes on as before.
  if (!found.alive) faults.push_back("control " + std::to_string(found.id) + " used after it was destroyed");
  return found;
}

void HeadlessPlatform::MoveControl(ControlHandle control, const Rect& to) {
  Control& moved = At(control);
  moved.rect = to;
  ++moved.moves;
}

void HeadlessPlatform::ShowControl(ControlHandle control, bool visible) { At(control).visible = visible; }

void HeadlessPlatform::DestroyControl(ControlHandle control) {
  At(control).alive = false;
  if (focused == control.value) focused = 0;
}

int HeadlessPlatform::ControlText(ControlHandle control, std::span<char> buffer) {
  if (buffer.empty()) return 0;
  const std::string& text = At(control).text;
  // One byte is kept for the NUL. For example, "hello" into a 4-byte buffer copies "hel" and
  // returns 3.
  const size_t length = std::min(text.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), text.data(), length);
  buffer[length] = '\0';
  return int(length);
}

void HeadlessPlatform::SetChecked(ControlHandle control, bool checked) { At(control).checked = checked; }

bool HeadlessPlatform::IsChecked(ControlHandle control) { return At(control).checked; }

const HeadlessPlatform::Control* HeadlessPlatform::Find(int id) const {
  for (const Control& control : controls)
    if (control.alive && control.id == id && control.kind != ControlKind::ToolbarButton) return &control;
  return nullptr;
}

const HeadlessPlatform::Control* HeadlessPlatform::ToolbarButton(int id) const {
  for (const Control& control : controls)
    if (control.alive && control.id == id && control.kind == ControlKind::ToolbarButton) return &control;
  return nullptr;
}

HeadlessPlatform::Control* HeadlessPlatform::FindMutable(int id) {
  return const_cast<Control*>(static_cast<const HeadlessPlatform*>(this)->Find(id));
}

int HeadlessPlatform::LiveControls() const {
  return int(std::count_if(controls.begin(), controls.end(), [](const Control& c) {
    return c.alive && c.kind != ControlKind::ToolbarButton;
  }));
}

// Like a scroll bar that is kept when it cannot scroll: disabled once the page size
// covers the whole range 0..maximum.
void HeadlessPlatform::SetScrollBar(int maximum, int page) {
  // A new bar starts at position 0 and counts its sets. Maximum 99 with page 100 covers the range,
  // so the bar is disabled.
  scrollBar = {maximum, page, 0, 0, maximum + 1 > page, scrollBar.sets + 1};
}

void HeadlessPlatform::SetScrollRange(int maximum, int page) {
  scrollBar.maximum = maximum;
  scrollBar.page = page;
  scrollBar.enabled = maximum + 1 > page;
  // The old position is pulled into the new range rather than reset.
  scrollBar.position = ClampedPosition(scrollBar.position);
}

ScrollInfo HeadlessPlatform::ScrollBar() {
  return {0, scrollBar.maximum, scrollBar.page, scrollBar.position, scrollBar.trackPosition};
}

int HeadlessPlatform::ClampedPosition(int position) const {
  // The last position is maximum − page + 1, with page at least 1. For example, maximum 99 and
  // page 30 give 70. A page larger than the range gives 0.
  return std::max(0, std::min(position, scrollBar.maximum - std::max(scrollBar.page, 1) + 1));
}

int HeadlessPlatform::SetScrollPosition(int position) {
  scrollBar.position = ClampedPosition(position);
  return scrollBar.position;
}

// The page's controls move with what the page area shows; the toolbar stays.
void HeadlessPlatform::ScrollPage(const Rect&, int dy) {
  scrolledBy.push_back(dy);
  for (Control& control : controls) {
    // Only the page's live controls shift; the rectangle argument is not used.
    if (!control.alive || control.kind == ControlKind::ToolbarButton) continue;
    control.rect.top += dy;
    control.rect.bottom += dy;
  }
}

void HeadlessPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  messages.push_back({std::string(text), std::string(caption)});
}

bool HeadlessPlatform::Ask(std::string_view text, std::string_view caption) {
  ShowMessage(text, caption);
  // With no queued answers every question is answered yes; the question is recorded either way.
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void HeadlessPlatform::SendCommand(int controlId, int code) {
  commands.emplace_back(controlId, code);
  if (events) events->OnCommand(controlId, code);
}

void HeadlessPlatform::SendScroll(ScrollRequest request) {
  scrolls.push_back(request);
  if (events) events->OnVScroll(request);
}

// The request is logged at once but reaches the events only in RunPosted.
void HeadlessPlatform::PostScroll(ScrollRequest request) {
  scrolls.push_back(request);
  posted_.push_back(request);
}

void HeadlessPlatform::RunPosted() {
  // Requests in the queue are delivered first in, first out, and any that the handlers post while
  // this loop runs are delivered by the same loop.
  while (!posted_.empty()) {
    const ScrollRequest request = posted_.front();
    posted_.pop_front();
    if (events) events->OnVScroll(request);
  }
}

bool HeadlessPlatform::FireTimer(int id) {
  // An id that is not in `timers` is refused, and nothing is sent.
  if (!timers.count(id)) return false;
  if (events) events->OnTimer(id);
  return true;
}

void HeadlessPlatform::SetMenu(std::string_view title, std::span<const MenuItem> items) {
  menuTitle = title;
  menu.clear();
  for (const MenuItem& item : items) menu.emplace_back(item.id, std::string(item.text));
}

ControlHandle HeadlessPlatform::CreateToolbarButton(int id, std::string_view name, int bitmapId, const Rect& at) {
  Control button{ControlKind::ToolbarButton, id, at, std::string(name)};
  button.bitmapId = bitmapId;
  return Add(std::move(button));
}

// Unlike MoveControl, this does not add to the control's `moves` count.
void HeadlessPlatform::MoveToolbarButton(ControlHandle button, const Rect& to) { At(button).rect = to; }

void HeadlessPlatform::SetToolbarButton(ControlHandle button, int bitmapId, bool enabled) {
  Control& control = At(button);
  control.bitmapId = bitmapId;
  control.enabled = enabled;
}

}  // namespace qf::platform
