#pragma once
// The Glimmerdeep book file (preamble and image), compiled from this folder's source at
// build time and carried inside the program. Load it with Book::FromFile.
#include <cstdint>
#include <span>

namespace qf::book {

std::span<const uint8_t> EmbeddedBookFile();

}  // namespace qf::book
