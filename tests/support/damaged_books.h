#pragma once
// Book files a reader cannot take, made from a good one, with the reason the loader gives
// for each: for the programs that open a book a person names.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::test {

struct DamagedBook {
  std::string name;  // a file name, without blanks
  std::vector<uint8_t> bytes;
  std::string reason;
};

// `good` is a whole book file.
inline std::vector<DamagedBook> DamagedBooks(const std::vector<uint8_t>& good) {
  namespace layout = book::layout;
  const auto with = [&good](layout::PreambleField field, uint32_t value) {
    std::vector<uint8_t> bytes = good;
    book::MutableBytes(bytes).SetU32(size_t(field) * 4, value);
    return bytes;
  };
  const uint32_t imageSize = book::ConstBytes(good).U32(size_t(layout::kImageSize) * 4);
  const auto withPoints = [&good](float points) {
    std::vector<uint8_t> bytes = good;
    book::MutableBytes(bytes).SetF32(book::ConstBytes(good).U32(size_t(layout::kPreambleSize) * 4) +
                                         size_t(layout::kFontPoints),
                                     points);
    return bytes;
  };
  const std::string text = "a letter, not a book";
  return {
      {"letter.qfb", std::vector<uint8_t>(text.begin(), text.end()), "not a Quillfold book file"},
      {"empty.qfb", {}, "not a Quillfold book file"},
      {"later.qfb", with(layout::kVersion, layout::kFileVersion + 1), "unsupported book file version"},
      {"cut.qfb", std::vector<uint8_t>(good.begin(), good.end() - 100), "book file is truncated"},
      {"astray.qfb", with(layout::kParagraphTable, imageSize), "paragraph tables lie outside the image"},
      {"crowded.qfb", with(layout::kVariableCount, layout::kMaxVariables + 1),
       "variable table lies outside the image"},
      {"unsized.qfb", withPoints(std::numeric_limits<float>::quiet_NaN()), "page font size out of range"},
      {"huge.qfb", withPoints(layout::kMaxFontPoints * 2), "page font size out of range"},
  };
}

}  // namespace qf::test
