#pragma once
// The page's words in reading order, for a screen reader: what the painted page says
// without its layout.
#include <span>
#include <string_view>

#include "display/display_list.h"

namespace qf::display {

// Room for every text of a full page buffer and a line end for every item.
inline constexpr int kPageTextSize = DisplayList::kPageBufferSize + DisplayList::kCapacity;

// Joins the list's texts and titles as they stand (they carry their own blanks). A title
// is a line of its own; a line or paragraph break, or a picture on its own line, ends the
// line; a tab is a tab. No empty lines: a line end after a line end, or before any text,
// adds nothing, and the text ends without one.
// Writes into `buffer`, cut to fit, and returns the text there.
std::string_view JoinPageText(const DisplayList& list, std::span<char> buffer);

}  // namespace qf::display
