#pragma once
// The Glimmerdeep book file (preamble and image), compiled from this folder's source at
// build time and carried inside the program, with its paragraphs' texts assembled at the
// same time (book/premade_texts.h) and the words its pictures say (book/picture_words.h).
// Load it with Book::FromFile, or read in place with Book::FromLastingFile(
// EmbeddedBookFile(), {EmbeddedBookTexts(), EmbeddedPictureWords()}, ...).
#include <cstdint>
#include <span>

namespace qf::book {

std::span<const uint8_t> EmbeddedBookFile();
std::span<const uint8_t> EmbeddedBookTexts();
std::span<const uint8_t> EmbeddedPictureWords();

}  // namespace qf::book
