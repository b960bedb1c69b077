/*
 * Writes and reads the premade-texts table laid out in premade_texts.h. WritePremadeTexts stores,
 * for each of the 250 paragraph numbers, a start offset, the stored and cut flags and the text
 * from the book's AssembledTexts, and closes with one final offset. ReadPremadeTexts checks the
 * header against the book, then every row's offsets and flags. Only after that does it point the
 * AssembledTexts at the table's characters, without copying them.
 */
#include "book/premade_texts.h"

#include <algorithm>

#include "book/book.h"
#include "book/paragraph_text.h"

namespace qf::book {
namespace {

constexpr uint32_t kMagic = 0x58544651;  // "QFTX"
constexpr uint32_t kVersion = 1;
constexpr size_t kRows = layout::kParagraphCount;
constexpr size_t kStartsAt = 20;
// 20 header bytes plus 251 four-byte offsets put the flags at 1024, and 250 flag bytes after them
// put the characters at 1274.
constexpr size_t kFlagsAt = kStartsAt + (kRows + 1) * 4;
constexpr size_t kCharsAt = kFlagsAt + kRows;
constexpr uint8_t kStored = 1, kCut = 2;
constexpr uint32_t kLongest = ParagraphTextBuffer::kCapacity - 1;

// Ties a table to the book it was made for: the words a paragraph takes are named by
// its entry, so another book (or another build of this one) has other entries.
uint32_t ParagraphTableHash(const Book& book) {
  const ConstBytes image = book.image();
  const size_t start = book.paragraphTable();
  const size_t length = size_t(layout::kParagraphEntrySize) * kRows;
  uint32_t hash = 2166136261u;
  // A paragraph table outside the image hashes nothing, leaving the starting value.
  if (!image.Contains(start, length)) return hash;
  for (const uint8_t byte : std::span(image.data() + start, length)) hash = (hash ^ byte) * 16777619u;
  return hash;
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> WritePremadeTexts(const Book& book) {
  const AssembledTexts& texts = book.assembledTexts();
  std::vector<uint8_t> out(kCharsAt);
  PutU32(out, 0, kMagic);
  PutU32(out, 4, kVersion);
  PutU32(out, 8, uint32_t(book.imageSize()));
  PutU32(out, 12, ParagraphTableHash(book));
  PutU32(out, 16, uint32_t(kRows));
  for (size_t row = 0; row < kRows; ++row) {
    const int paragraph = int(row) + 1;
    // Each row's start is the count of characters written so far; a paragraph with no text gets
    // the same start as the row after it.
    PutU32(out, kStartsAt + row * 4, uint32_t(out.size() - kCharsAt));
    out[kFlagsAt + row] = uint8_t((texts.Has(paragraph) ? kStored : 0) | (texts.Cut(paragraph) ? kCut : 0));
    const std::string_view text = texts.Text(paragraph);
    out.insert(out.end(), text.begin(), text.end());
  }
  // The closing offset is the total character count, so row r spans starts[r] to starts[r+1].
  PutU32(out, kStartsAt + kRows * 4, uint32_t(out.size() - kCharsAt));
  return out;
}

bool ReadPremadeTexts(std::span<const uint8_t> table, const Book& book, AssembledTexts& texts) {
  const ConstBytes bytes(table);
  if (!bytes.Contains(0, kCharsAt) || bytes.U32(0) != kMagic || bytes.U32(4) != kVersion ||
      bytes.U32(8) != book.imageSize() || bytes.U32(12) != ParagraphTableHash(book) || bytes.U32(16) != kRows)
    return false;
  const size_t chars = table.size() - kCharsAt;
  std::array<uint32_t, kRows + 1> starts{};
  std::bitset<kRows> stored, cut;
  for (size_t row = 0; row <= kRows; ++row) starts[row] = bytes.U32(kStartsAt + row * 4);
  // Offsets must begin at 0 and end exactly at the table's end. Together with the per-row order
  // check, this keeps every text inside the table.
  if (starts[0] != 0 || starts[kRows] != chars) return false;
  for (size_t row = 0; row < kRows; ++row) {
    const uint8_t flags = bytes.U8(kFlagsAt + row);
    const bool exists = book.paragraphs().Exists(int(row) + 1);
    const uint32_t start = starts[row], end = starts[row + 1];
    // Each text lies after the one before, fits a page's buffer, and is there exactly
    // for the paragraphs the book has.
    if (end < start || end - start > kLongest || (flags & ~(kStored | kCut)) != 0 ||
        bool(flags & kStored) != exists || (!exists && (flags != 0 || end != start)))
      return false;
    stored[row] = exists;
    cut[row] = (flags & kCut) != 0;
  }
  // The texts change only here, after every row has passed, so a refused table leaves them as they
  // were.
  texts = AssembledTexts();
  // The characters are viewed in place, which is why the table must outlive texts.
  texts.premade_ = std::span(reinterpret_cast<const char*>(table.data() + kCharsAt), chars);
  std::copy(starts.begin(), starts.end() - 1, texts.begins_.begin());
  std::copy(starts.begin() + 1, starts.end(), texts.ends_.begin());
  texts.stored_ = stored;
  texts.cut_ = cut;
  return true;
}

}  // namespace qf::book
