#pragma once
// Names a screen reader needs beyond what the page's controls say of themselves: the
// page's heading, and for a button whose caption repeats on the page, what it belongs to.
#include <string_view>

#include "book/picture_words.h"
#include "display/control_tables.h"
#include "display/display_list.h"
#include "platform/platform.h"

namespace qf::shell {

// The text of the page's first title; empty when it has none.
std::string_view PageHeading(const display::DisplayList& list);

// For every text button whose caption another button of the page shares: the caption of
// the button, or the name of the picture, that stands just before it on the page. A
// picture is named by its words in a line where the book gives them, else by its role
// in the artwork. A button with nothing before it is left undescribed.
void DescribeRepeatedButtons(const display::DisplayList& list, const display::ControlTables& tables,
                             const book::PictureWords& words, platform::Controls& controls);

}  // namespace qf::shell
