#pragma once
// Every paragraph's assembled text, made when the program is built for the book it
// carries and carried beside it, so that loading that book joins no words. The texts
// are read where they lie; a table that does not belong to the book, or is damaged in
// any way, is refused, and the book then assembles its texts as any other book does.
//
// The table (little-endian):
//   0   u32  "QFTX"
//   4   u32  version 1
//   8   u32  the size of the book's image
//   12  u32  FNV-1a of the image's paragraph table
//   16  u32  rows: 250, one per paragraph number
//   20  u32  x 251  where each paragraph's text starts in the characters, then their end
//   1024 u8  x 250  per paragraph: 1 stored (the paragraph exists), 2 cut (its words did
//                   not all fit in a page's text buffer)
//   1274     the characters, every text without a NUL
#include <cstdint>
#include <span>
#include <vector>

#include "book/assembled_texts.h"

namespace qf::book {

class Book;

// The table for `book`'s assembled texts.
std::vector<uint8_t> WritePremadeTexts(const Book& book);

// Takes `table`, which must outlive `texts`, as `book`'s texts when it is whole and
// made for this book; otherwise leaves `texts` as it was and returns false.
bool ReadPremadeTexts(std::span<const uint8_t> table, const Book& book, AssembledTexts& texts);

}  // namespace qf::book
