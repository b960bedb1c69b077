#include "display/page_controls.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "book/variables.h"

namespace qf::display {
namespace {

constexpr int kMaxCaption = kCaptionSize - 1;
constexpr int kMaxEditChars = INT16_MAX;

// Keeps at most 199 characters of the caption, with a NUL behind them; returns them. A
// value past its table names no text at all: nothing to copy.
std::string_view StoreCaption(ButtonRecord& record, std::string_view caption) {
  caption = caption.substr(0, std::min(caption.find('\0'), size_t(kMaxCaption)));
  std::copy(caption.begin(), caption.end(), record.caption.begin());
  record.caption[caption.size()] = '\0';
  record.length = int16_t(caption.size());
  return caption;
}

// Control sizes are kept in 16 bits.
int16_t Pixels16(int pixels) { return int16_t(std::clamp(pixels, 0, int(INT16_MAX))); }

}  // namespace

PageControls::PageControls(ControlPlaces page, const book::Book& book, PagePlatform platform)
    : list_(page.list), tables_(page.tables), layout_(page.layout), book_(book), controls_(platform.controls),
      bitmaps_(platform.bitmaps), window_(platform.window) {}

platform::Rect PageControls::ProvisionalPlace(int width, int height) const {
  const int top = initialClientRect_.top + layout_.cursor().y;
  return {initialClientRect_.left, top, initialClientRect_.left + width, top + height};
}

platform::Rect PageControls::TakeProvisionalPlace(int width, int height) {
  const platform::Rect place = ProvisionalPlace(width, height);
  layout_.TakeProvisionalRow(height);
  return place;
}

int PageControls::AddEditBox(int chars) {
  EditBoxTable& table = tables_.editBoxes;
  if (!HasRoom(table)) return 0;
  chars = std::clamp(chars, 0, kMaxEditChars);
  const int row = table.AddRow();
  EditBoxRecord& record = *table.Row(row);
  const int64_t wanted = 2 * int64_t(chars) * layout_.cursor().avgCharWidth + 2;
  record.width = Pixels16(int(std::min<int64_t>(wanted, initialClientRect_.width())));
  record.height = Pixels16(layout_.cursor().baseLineHeight * 3 / 2);
  record.length = int16_t(chars);
  const int id = kEditBoxIdBase + row;
  const platform::Rect place = TakeProvisionalPlace(record.width, record.height);
  record.x = place.left;
  record.y = place.top;
  const platform::ControlHandle window = controls_.CreateEditBox(id, place, chars);
  table.SetWindow(row, window);
  if (window) {
    controls_.ShowControl(window, false);
  } else {
    window_.ShowMessage("Null Edit Box", "Bad Edit Box");
  }
  list_.AppendControl(EditBox, row);
  return id;
}

void PageControls::AddButton(std::string_view caption, int id) {
  ButtonTable& table = tables_.buttons;
  if (!HasRoom(table)) return;
  const int row = table.AddRow();
  ButtonRecord& record = *table.Row(row);
  caption = StoreCaption(record, caption);
  record.bold = list_.buildBold() ? 1 : 0;

  // Fixed-id buttons are measured in the bold font whatever the page's bold state.
  const bool measureBold = list_.buildBold() || id < kHotwordIdBase;
  platform::Canvas& measure = window_.MeasuringCanvas();
  measure.SelectFont(measureBold ? platform::PageFont::Bold : platform::PageFont::Light);
  const platform::Size extent = measure.TextExtent(caption);
  // Narrow captions still get a button wide enough to click.
  record.width = Pixels16(std::max(extent.width, 3 * int(caption.size())) + 12);
  record.height = Pixels16(extent.height + 4);
  const platform::Rect place = TakeProvisionalPlace(record.width, record.height);
  record.x = place.left;
  record.y = place.top;

  // An owner-drawn button does not show its window text either, but a screen reader
  // says it: without it the button would have no name.
  const bool pushButton = id < kHotwordIdBase;
  const platform::ControlHandle window = controls_.CreateButton(
      pushButton ? platform::ButtonStyle::PushButton : platform::ButtonStyle::TextButton, id, place, caption);
  table.SetWindow(row, window);
  if (window) {
    controls_.ShowControl(window, false);
  } else {
    ReportButtonFailure();
  }
  list_.AppendControl(Button, row);
}

// Without its buttons a page cannot be left, so the program ends.
void PageControls::ReportButtonFailure() {
  char caption[96];
  const std::string_view why = controls_.LastFailure();
  const int length = std::snprintf(caption, sizeof caption, "Error: %.*s", int(std::min(why.size(), size_t(80))),
                                   why.data());
  window_.ShowMessage("Could not create button", std::string_view(caption, size_t(std::max(length, 0))));
  window_.PostClose();
}

namespace {

// A button is named as its picture is said in a line, or else on a line of its own.
std::string_view ButtonName(const book::PictureWords::Said& said) {
  const bool named = said.inLine == book::InLine::Words || said.inLine == book::InLine::Counted;
  return named ? said.inLineWords : said.ownLineWords;
}

}  // namespace

void PageControls::AddPictureButton(int pictureNumber, int id) {
  ButtonTable& table = tables_.buttons;
  if (!HasRoom(table)) return;
  const int row = table.AddRow();
  ButtonRecord& record = *table.Row(row);
  const int resource = book::PictureResource(book_, pictureNumber);
  record.bitmap = resource >= 0 ? bitmaps_.LoadBitmap(resource) : platform::BitmapHandle{};
  // A picture that cannot be read leaves a button a line high across the whole line,
  // so the page can still be left through it.
  const platform::Size size = (record.bitmap ? bitmaps_.BitmapSize(resource) : std::nullopt)
                               .value_or(platform::Size{layout_.cursor().rightLimit, layout_.cursor().baseLineHeight});
  record.width = Pixels16(size.width);
  record.height = Pixels16(size.height);
  record.length = 0;
  record.bold = list_.buildBold() ? 1 : 0;
  const platform::Rect place = TakeProvisionalPlace(record.width, record.height);
  record.x = place.left;
  record.y = place.top;
  // Left visible: the layout of the same paint puts it in place.
  const platform::ControlHandle window = controls_.CreateButton(platform::ButtonStyle::PictureButton, id, place, {});
  if (window && resource >= 0) {
    controls_.SetButtonPicture(window, resource);
    if (const std::string_view name = ButtonName(book_.pictureWords().Of(resource)); !name.empty())
      controls_.NameControl(window, name);
  }
  table.SetWindow(row, window);
  list_.AppendControl(Button, row);
}

int PageControls::AddHotwordButton(std::string_view caption) {
  if (!HasRoom(tables_.buttons)) return 0;
  // Taken from the count just before the row is filled, so id - 5000 is the row.
  const int id = kHotwordIdBase + tables_.buttons.count();
  AddButton(caption, id);
  return id;
}

int PageControls::AddHotwordPictureButton(int pictureNumber) {
  if (!HasRoom(tables_.buttons)) return 0;
  const int id = kHotwordIdBase + tables_.buttons.count();
  AddPictureButton(pictureNumber, id);
  return id;
}

int PageControls::AddCheckBox(std::string_view caption, int id, platform::Size size, bool checked) {
  ButtonTable& table = tables_.buttons;
  if (!HasRoom(table)) return -1;
  const platform::ControlHandle window =
      controls_.CreateButton(platform::ButtonStyle::CheckBox, id, ProvisionalPlace(size.width, size.height), caption);
  if (!window) {
    window_.ShowMessage("Could not create button", "No Memory");
    window_.PostClose();
    return -1;
  }
  const platform::Rect place = TakeProvisionalPlace(size.width, size.height);
  const int row = table.AddRow();
  ButtonRecord& record = *table.Row(row);
  record.width = Pixels16(size.width);
  record.height = Pixels16(size.height);
  record.x = place.left;
  record.y = place.top;
  StoreCaption(record, caption);
  table.SetWindow(row, window);
  controls_.SetChecked(window, checked);
  list_.AppendControl(Button, row);
  return row;
}

void PageControls::DestroyPageControls() {
  ButtonTable& buttons = tables_.buttons;
  for (int row = 0; row < buttons.count(); ++row) {
    if (const platform::ControlHandle window = buttons.Window(row)) controls_.DestroyControl(window);
    buttons.SetWindow(row, {});
    ButtonRecord& record = *buttons.Row(row);
    if (record.bitmap) bitmaps_.FreeBitmap(record.bitmap);
    record.bitmap = {};
  }
  EditBoxTable& editBoxes = tables_.editBoxes;
  for (int row = 0; row < editBoxes.count(); ++row) {
    if (const platform::ControlHandle window = editBoxes.Window(row)) controls_.DestroyControl(window);
    editBoxes.SetWindow(row, {});
  }
  buttons.Clear();
  editBoxes.Clear();
}

}  // namespace qf::display
