#pragma once
// The Glimmerdeep book file (preamble and image), compiled from this folder's source at
// build time and carried inside the program, and its paragraphs' texts assembled at the
// same time (book/premade_texts.h). Load it with Book::FromFile, or read in place with
// Book::FromLastingFile(EmbeddedBookFile(), EmbeddedBookTexts(), ...).
#include <cstdint>
#include <span>

namespace qf::book {

std::span<const uint8_t> EmbeddedBookFile();
std::span<const uint8_t> EmbeddedBookTexts();

}  // namespace qf::book
