/*
 * Supplies accessibility text for a built page: the heading from its first title item, and
 * descriptions for text buttons whose caption another button shares. For each such button it walks
 * the display list backward to the nearest captioned button or picture, and hands that text to the
 * controls as the button's description.
 */
#include "shell/page_names.h"

#include "resources/bitmap_catalog.h"

namespace qf::shell {
namespace {

std::string_view Caption(const display::ButtonRecord& record) {
  // A negative length reads as an empty caption rather than becoming a huge size.
  return {record.caption.data(), size_t(record.length > 0 ? record.length : 0)};
}

bool CaptionRepeats(const display::ButtonTable& buttons, int row) {
  const std::string_view caption = Caption(*buttons.Row(row));
  // An empty caption never counts as a repeat, even when several buttons share it.
  if (caption.empty()) return false;
  for (int other = 0; other < buttons.count(); ++other)
    if (other != row && Caption(*buttons.Row(other)) == caption) return true;
  return false;
}

// The caption of the nearest text button, or the name of the nearest picture, before
// item `at`.
std::string_view WhatStandsBefore(const display::DisplayList& list, const display::ButtonTable& buttons,
                                  const book::PictureWords& words, int at) {
  for (int k = at - 1; k >= 0; --k) {
    const display::DisplayItem& item = list[k];
    if (item.kind == display::Picture) {
      const book::PictureWords::Said said = words.Of(uint16_t(item.index));
      return said.inLine == book::InLine::Words ? said.inLineWords : resources::BitmapName(uint16_t(item.index));
    }
    if (item.kind != display::Button) continue;
    const display::ButtonRecord* record = buttons.Row(item.index);
    // A missing row or an empty caption is skipped, and the search goes on further back.
    if (record && record->length > 0) return Caption(*record);
  }
  return {};
}

}  // namespace

std::string_view PageHeading(const display::DisplayList& list) {
  for (int k = 0; k < list.count(); ++k)
    if (list[k].kind == display::Title && list[k].text) return list[k].text;
  return {};
}

void DescribeRepeatedButtons(const display::DisplayList& list, const display::ControlTables& tables,
                             const book::PictureWords& words, platform::Controls& controls) {
  const display::ButtonTable& buttons = tables.buttons;
  for (int k = 0; k < list.count(); ++k) {
    const display::DisplayItem& item = list[k];
    // The row is checked first because CaptionRepeats dereferences it without a check.
    if (item.kind != display::Button || !buttons.Row(item.index) || !CaptionRepeats(buttons, item.index)) continue;
    const std::string_view before = WhatStandsBefore(list, buttons, words, k);
    if (!before.empty()) controls.DescribeControl(buttons.Window(item.index), before);
  }
}

}  // namespace qf::shell
