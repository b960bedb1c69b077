#pragma once
// Lays the compiled book out as a book file: the preamble that locates the tables, then
// the image (header, pools and lists, chunk and paragraph tables, pictures, value tables,
// variables, restart points, texts), references being offsets from the header.
#include <cstdint>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/word_storage.h"

namespace qf::compiler {

struct BookParts {
  HeaderSettings header;
  std::vector<VariableSpec> variables;
  std::vector<PictureSpec> pictures;
  std::vector<RestartSpec> restarts;
  std::vector<SoundSpec> sounds;
  WordStorage words;
};

std::vector<uint8_t> WriteBookFile(const BookParts& parts);

}  // namespace qf::compiler
