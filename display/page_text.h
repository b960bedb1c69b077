#pragma once
// The page's words in reading order, for a screen reader: what the painted page says
// without its layout.
#include <span>
#include <string_view>

#include "book/picture_words.h"
#include "display/display_list.h"

namespace qf::display {

// Room for every text of a full page buffer and a line end for every item, and for the
// words of the pictures among them.
inline constexpr int kPageTextSize = 2 * (DisplayList::kPageBufferSize + DisplayList::kCapacity);

// Joins the list's texts and titles as they stand (they carry their own blanks). A title
// is a line of its own; a line or paragraph break, or a picture on its own line, ends the
// line; a tab is a tab. No empty lines: a line end after a line end, or before any text,
// adds nothing, and the text ends without one.
//
// Pictures say what the book's words give them (book/picture_words.h). One on its own
// line says its words there, on a line of its own. Pictures in a line, with nothing but
// blanks between them, form a row that reads as one: their words one after the other,
// ", " between, or a joining picture's words instead; a run of one counted picture says
// how many stand there ("2 right"). A counted picture alone, with no other picture
// beside it, only illustrates the text around it and says nothing.
//
// Writes into `buffer`, cut to fit, and returns the text there.
std::string_view JoinPageText(const DisplayList& list, const book::PictureWords& words, std::span<char> buffer);

}  // namespace qf::display
