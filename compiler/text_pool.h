#pragma once
// The texts part of the image: each text NUL-terminated and starting on a 4-byte boundary;
// a text given twice is stored once.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "compiler/byte_writer.h"

namespace qf::compiler {

class TextPool {
public:
  // The text's offset from the start of the texts part.
  uint32_t Add(const std::string& text) {
    auto [it, fresh] = offsets_.try_emplace(text, uint32_t(bytes_.size()));
    if (fresh) {
      bytes_ += text;
      bytes_.append(PaddedTo4(text.size() + 1) - text.size(), '\0');
    }
    return it->second;
  }
  const std::string& bytes() const { return bytes_; }

private:
  std::map<std::string, uint32_t> offsets_;
  std::string bytes_;
};

}  // namespace qf::compiler
