/*
 * Builds and reads the picture-words table laid out in picture_words.h. WritePictureWords finds
 * the image through the book file's preamble, sorts the sayings by resource id and appends each
 * one's two texts after the fixed entries. PictureWords::Read takes a table only when its header
 * matches the book's image size and picture-table hash and every entry is well formed. It then
 * keeps a copy of the characters, so Of can answer by binary search on the sorted ids.
 */
#include "book/picture_words.h"

#include <algorithm>

#include "book/book.h"
#include "book/bytes.h"
#include "book/image_layout.h"

namespace qf::book {
namespace {

constexpr uint32_t kMagic = 0x57504651;  // "QFPW"
constexpr uint32_t kVersion = 1;
constexpr size_t kEntriesAt = 20;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kMostEntries = 0x7FFF;
constexpr size_t kLongestWords = 0xFFFF;

// Ties a table to the book it was made for: its words are keyed by the bitmaps the
// picture table names, which another book (or another edition) may name otherwise.
uint32_t PictureTableHash(ConstBytes image, size_t start, size_t pictures) {
  // FNV-1a over the picture table's bytes. A table range outside the image hashes nothing and
  // yields the starting value, on both the writing and the reading side.
  uint32_t hash = 2166136261u;
  const size_t length = pictures * layout::kPictureEntrySize;
  if (!image.Contains(start, length)) return hash;
  for (const uint8_t byte : std::span(image.data() + start, length)) hash = (hash ^ byte) * 16777619u;
  return hash;
}

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 2; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// Only values 0 through 3 name an InLine; any other value in a table is refused.
bool KnownInLine(uint8_t value) { return value <= uint8_t(InLine::Joins); }

}  // namespace

std::vector<uint8_t> WritePictureWords(std::span<const uint8_t> bookFile, std::span<const PictureSaying> sayings) {
  const ConstBytes file(bookFile);
  const auto field = [&](int f) { return file.U32(size_t(f) * 4); };
  const uint32_t preamble = field(layout::kPreambleSize), imageSize = field(layout::kImageSize);
  // There is no table when the file's magic is wrong, its image runs past the file, or the sayings
  // exceed the 32,767 entries a table may hold.
  if (field(layout::kMagic) != layout::kFileMagic || !file.Contains(preamble, imageSize) ||
      sayings.size() > kMostEntries)
    return {};
  const ConstBytes image(bookFile.subspan(preamble, imageSize));

  std::vector<PictureSaying> sorted(sayings.begin(), sayings.end());
  // Read needs ids in increasing order; stable sorting keeps sayings with equal ids in the order
  // they were given.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const PictureSaying& a, const PictureSaying& b) { return a.resourceId < b.resourceId; });
  // Header and entries are sized now and the characters are appended after them, so every offset
  // is counted from charsAt.
  std::vector<uint8_t> out(kEntriesAt + sorted.size() * kEntrySize);
  PutU32(out, 0, kMagic);
  PutU32(out, 4, kVersion);
  PutU32(out, 8, imageSize);
  PutU32(out, 12, PictureTableHash(image, field(layout::kPictureTable), field(layout::kPictureCount)));
  PutU32(out, 16, uint32_t(sorted.size()));
  const size_t charsAt = out.size();
  for (size_t k = 0; k < sorted.size(); ++k) {
    const PictureSaying& saying = sorted[k];
    const size_t entry = kEntriesAt + k * kEntrySize;
    // Each text is cut to 65,535 bytes so that its length fits the entry's u16.
    const std::string_view line = std::string_view(saying.inLineWords).substr(0, kLongestWords);
    const std::string_view own = std::string_view(saying.ownLineWords).substr(0, kLongestWords);
    PutU16(out, entry, uint16_t(saying.resourceId));
    out[entry + 2] = uint8_t(saying.inLine);
    // A start is the count of characters written so far: if the first saying has in-line words of
    // 3 bytes and own-line words of 5, its own-line words start at 3 and the next saying's in-line
    // words at 8.
    PutU32(out, entry + 4, uint32_t(out.size() - charsAt));
    PutU16(out, entry + 8, uint32_t(line.size()));
    out.insert(out.end(), line.begin(), line.end());
    PutU16(out, entry + 10, uint32_t(own.size()));
    PutU32(out, entry + 12, uint32_t(out.size() - charsAt));
    out.insert(out.end(), own.begin(), own.end());
  }
  return out;
}

bool PictureWords::Read(std::span<const uint8_t> table, const Book& book) {
  const ConstBytes bytes(table);
  const uint32_t count = bytes.U32(16);
  if (!bytes.Contains(0, kEntriesAt) || bytes.U32(0) != kMagic || bytes.U32(4) != kVersion ||
      bytes.U32(8) != book.imageSize() ||
      bytes.U32(12) != PictureTableHash(book.image(), book.pictureTable(), size_t(book.pictureCount())) ||
      count > kMostEntries || !bytes.Contains(kEntriesAt, size_t(count) * kEntrySize))
    return false;
  const size_t charsAt = kEntriesAt + size_t(count) * kEntrySize;
  const ConstBytes chars(table.subspan(charsAt));
  std::vector<Entry> entries;
  entries.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = kEntriesAt + k * kEntrySize;
    const Entry entry{bytes.I16(at),      InLine(bytes.U8(at + 2)), bytes.U32(at + 4),
                      bytes.U32(at + 12), bytes.U16(at + 8),        bytes.U16(at + 10)};
    // Each entry after the one before, its words within the characters.
    if (!KnownInLine(bytes.U8(at + 2)) || bytes.U8(at + 3) != 0 ||
        (!entries.empty() && entries.back().resourceId >= entry.resourceId) ||
        !chars.Contains(entry.lineStart, entry.lineLength) || !chars.Contains(entry.ownStart, entry.ownLength))
      return false;
    entries.push_back(entry);
  }
  entries_ = std::move(entries);
  // The characters are copied, so the table need not outlive this object; entries_ and chars_
  // change only after every entry has passed.
  chars_.assign(reinterpret_cast<const char*>(chars.data()), chars.size());
  return true;
}

PictureWords::Said PictureWords::Of(int resourceId) const {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), resourceId,
                                      [](const Entry& entry, int id) { return entry.resourceId < id; });
  // An id with no entry says Nothing, with empty words.
  if (found == entries_.end() || found->resourceId != resourceId) return {};
  const std::string_view chars(chars_);
  return {found->inLine, chars.substr(found->lineStart, found->lineLength),
          chars.substr(found->ownStart, found->ownLength)};
}

}  // namespace qf::book
