#pragma once
// Loading the reading at start and saving it at exit.
#include "book/book.h"
#include "book/state_block.h"
#include "book/state_file.h"

namespace qf::book {

inline constexpr int16_t kOpeningParagraph = 2;

// Opens the state file for the whole run and takes the reading from it. Returns false
// when the file cannot be opened (another copy holds it); nothing is changed then.
bool LoadState(Book& book, StateBlock& block, StateFile& file);

// Writes the reading back at the start of the file and closes it. Returns false when
// the block could not be written.
bool SaveState(const Book& book, StateBlock& block, StateFile& file);

}  // namespace qf::book
