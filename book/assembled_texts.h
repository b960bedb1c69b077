#pragma once
// Every paragraph's text as its words assemble it, made once when the book is loaded
// (or, for the book the program carries, when the program was built: book/premade_texts.h):
// the book never changes, so a page build copies its paragraph's text from here instead
// of joining the same words again at every turn.
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "book/image_layout.h"

namespace qf::book {

class Book;

class AssembledTexts {
public:
  // Paragraph numbers 1..250 that exist; others were never stored.
  bool Has(int paragraph) const { return InRange(paragraph) && stored_[Row(paragraph)]; }
  // The text without its NUL; empty for a paragraph not stored.
  std::string_view Text(int paragraph) const {
    if (!Has(paragraph)) return {};
    const size_t row = Row(paragraph);
    return {Chars() + begins_[row], size_t(ends_[row] - begins_[row])};
  }
  // Its words did not all fit in a page's text buffer: the text stops after the last
  // whole word that did.
  bool Cut(int paragraph) const { return Has(paragraph) && cut_[Row(paragraph)]; }

  // Each paragraph is added once, while the book is loaded.
  void Add(int paragraph, std::string_view text, bool cut) {
    if (!InRange(paragraph)) return;
    const size_t row = Row(paragraph);
    begins_[row] = uint32_t(chars_.size());
    chars_.insert(chars_.end(), text.begin(), text.end());
    ends_[row] = uint32_t(chars_.size());
    stored_[row] = true;
    cut_[row] = cut;
  }
  // A paragraph of the same words as `earlier`, already added: it shares its text.
  void AddSame(int paragraph, int earlier) {
    if (!InRange(paragraph) || !Has(earlier)) return;
    const size_t row = Row(paragraph), from = Row(earlier);
    begins_[row] = begins_[from];
    ends_[row] = ends_[from];
    stored_[row] = true;
    cut_[row] = cut_[from];
  }
  // Room for `bytes` of text, taken before the first paragraph is added: grown step by
  // step, the store would copy what it holds at every step, each copy into memory not
  // touched before. Room reserved and never filled is never touched either.
  void Reserve(size_t bytes) { chars_.reserve(bytes); }

private:
  friend bool ReadPremadeTexts(std::span<const uint8_t>, const Book&, AssembledTexts&);
  const char* Chars() const { return premade_.data() ? premade_.data() : chars_.data(); }

  static bool InRange(int paragraph) { return paragraph >= 1 && paragraph <= layout::kParagraphCount; }
  static size_t Row(int paragraph) { return size_t(paragraph - 1); }

  std::vector<char> chars_;          // the texts assembled here
  std::span<const char> premade_;    // or the texts made beforehand, where they lie
  std::array<uint32_t, layout::kParagraphCount> begins_{};
  std::array<uint32_t, layout::kParagraphCount> ends_{};
  std::bitset<layout::kParagraphCount> stored_;
  std::bitset<layout::kParagraphCount> cut_;
};

}  // namespace qf::book
