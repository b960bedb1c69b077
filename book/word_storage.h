#pragma once
// The compressed paragraph text: per chunk a pool of distinct NUL-terminated words and
// a list of 16-bit pool offsets, one per word occurrence.
#include <cstdint>
#include <string_view>

#include "book/bytes.h"

namespace qf::book {

class WordPool {
public:
  WordPool(ConstBytes image, uint32_t start) : image_(image), start_(start) {}
  // The word starting at `offset`; empty for a pool that is not there.
  std::string_view Word(uint16_t offset) const {
    return start_ == 0 ? std::string_view() : image_.Text(size_t(start_) + offset);
  }

private:
  ConstBytes image_;
  uint32_t start_;
};

class WordList {
public:
  WordList(ConstBytes image, uint32_t start) : image_(image), start_(start) {}
  bool Has(int32_t index) const {
    return start_ != 0 && index >= 0 && image_.Contains(size_t(start_) + size_t(index) * 2, 2);
  }
  uint16_t Offset(int32_t index) const { return Has(index) ? image_.U16(size_t(start_) + size_t(index) * 2) : 0; }

private:
  ConstBytes image_;
  uint32_t start_;
};

}  // namespace qf::book
