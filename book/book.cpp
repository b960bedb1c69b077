/*
 * Loads a book file into a Book. Every public factory calls Load, which checks the preamble's
 * magic, version and sizes, then either reads the image where it lies (lasting) or copies it into
 * bytes_. Locate then reads each table's offset and count from the preamble and checks that every
 * table fits. After the header's font size is checked, the paragraph texts come from a premade
 * table when one is given and it reads; otherwise they are assembled. Picture words are read only
 * when they are given. The compile-time checks hold that nothing reached through a Book can write
 * its image or header.
 */
#include "book/book.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "book/paragraph_text.h"
#include "book/premade_texts.h"

namespace qf::book {

// Nothing reached through a Book can write it: a reading changes only its Reading.
template <typename B>
concept WritableImage = requires(B& book) { book.image().SetU8(0, 0); };
template <typename B>
concept WritableHeader = requires(B& book) { book.header().SetCurrentParagraph(int16_t(1)); };
static_assert(std::is_same_v<decltype(std::declval<Book&>().image()), ConstBytes>);
// Both concepts must fail to hold: image() yields ConstBytes, which has no SetU8, and BookHeader
// has no setters, so giving Book a writable accessor stops the build here.
static_assert(!WritableImage<Book> && !WritableHeader<Book>);

namespace {

// Preamble fields are uint32s in enum order, so field n lies at byte n*4; kPictureCount (7), for
// example, is read at byte 28.
uint32_t Field(ConstBytes preamble, int field) { return preamble.U32(size_t(field) * 4); }

// Returns false so that Locate can return its result directly; the reason is stored only when the
// caller gave a string.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::unique_ptr<Book> Book::FromFile(std::span<const uint8_t> file, std::string* error) {
  return Load(file, false, {}, error);
}

std::unique_ptr<Book> Book::FromLastingFile(std::span<const uint8_t> file, std::string* error) {
  return Load(file, true, {}, error);
}

std::unique_ptr<Book> Book::FromLastingFile(std::span<const uint8_t> file,
                                            std::span<const uint8_t> premadeTexts, std::string* error) {
  // Only the premade texts travel beside here; the picture words stay empty, so none are read.
  return Load(file, true, {premadeTexts, {}}, error);
}

std::unique_ptr<Book> Book::FromFile(std::span<const uint8_t> file, const Beside& beside, std::string* error) {
  return Load(file, false, beside, error);
}

std::unique_ptr<Book> Book::FromLastingFile(std::span<const uint8_t> file, const Beside& beside,
                                            std::string* error) {
  return Load(file, true, beside, error);
}

std::unique_ptr<Book> Book::Load(std::span<const uint8_t> file, bool lasting, const Beside& beside,
                                 std::string* error) {
  ConstBytes whole(file);
  if (Field(whole, layout::kMagic) != layout::kFileMagic) {
    Fail(error, "not a Quillfold book file");
    return nullptr;
  }
  if (Field(whole, layout::kVersion) != layout::kFileVersion) {
    Fail(error, "unsupported book file version");
    return nullptr;
  }
  uint32_t preambleSize = Field(whole, layout::kPreambleSize);
  uint32_t imageSize = Field(whole, layout::kImageSize);
  // An image shorter than the 76-byte header is refused so that every header field lies inside it.
  if (!whole.Contains(preambleSize, imageSize) || imageSize < layout::kHeaderSize) {
    Fail(error, "book file is truncated");
    return nullptr;
  }
  std::unique_ptr<Book> book(new Book);
  const std::span<const uint8_t> image = file.subspan(preambleSize, imageSize);
  if (lasting) {
    book->image_ = image;
  } else {
    book->bytes_.assign(image.begin(), image.end());
    // image_ is set after assign, which may reallocate bytes_ and move its storage.
    book->image_ = book->bytes_;
  }
  // Locate gets only the preamble's bytes, so its sound references are read from the preamble and
  // never from the image.
  if (!book->Locate(ConstBytes(file.first(preambleSize)), error)) return nullptr;
  // The page fonts are made at this size: not a number, none or a huge one has no font.
  if (const float points = book->header().fontPoints(); !(points > 0 && points <= layout::kMaxFontPoints)) {
    Fail(error, "page font size out of range");
    return nullptr;
  }
  // Assembling reads the located paragraph and chunk tables, so this comes only after Locate
  // succeeds; if the premade table fails, assembled_ is replaced whole.
  if (beside.premadeTexts.empty() || !ReadPremadeTexts(beside.premadeTexts, *book, book->assembled_))
    book->assembled_ = AssembleEveryParagraph(*book);
  // A book reads the same without words; they are only left out.
  if (!beside.pictureWords.empty()) book->pictureWords_.Read(beside.pictureWords, *book);
  return book;
}

bool Book::Locate(ConstBytes preamble, std::string* error) {
  ConstBytes img = image();
  chunkTable_ = Field(preamble, layout::kChunkTable);
  paragraphTable_ = Field(preamble, layout::kParagraphTable);
  pictureTable_ = Field(preamble, layout::kPictureTable);
  variableTable_ = Field(preamble, layout::kVariableTable);
  restartTable_ = Field(preamble, layout::kRestartTable);
  uint32_t pictures = Field(preamble, layout::kPictureCount);
  uint32_t variables = Field(preamble, layout::kVariableCount);
  uint32_t restarts = Field(preamble, layout::kRestartTableCount);
  uint32_t sounds = Field(preamble, layout::kSoundCount);

  // Both fixed tables must fit: 2 chunks × 8 bytes = 16 bytes, and 250 paragraphs × 12 bytes =
  // 3000 bytes, each from its offset.
  if (!img.Contains(chunkTable_, layout::kChunkEntrySize * layout::kChunkCount) ||
      !img.Contains(paragraphTable_, layout::kParagraphEntrySize * layout::kParagraphCount))
    return Fail(error, "paragraph tables lie outside the image");
  // Each count is capped before it is multiplied, so the size cannot overflow, and the int casts
  // below stay in range.
  if (pictures > 0x7FFF || !img.Contains(pictureTable_, size_t(pictures) * layout::kPictureEntrySize))
    return Fail(error, "picture table lies outside the image");
  if (variables > layout::kMaxVariables ||
      !img.Contains(variableTable_, size_t(variables) * layout::kVariableSize))
    return Fail(error, "variable table lies outside the image");
  if (restarts > layout::kRestartCount ||
      !img.Contains(restartTable_, size_t(restarts) * layout::kRestartSize))
    return Fail(error, "restart points lie outside the image");
  // Sound references follow the fixed fields: with kFixedPreambleFields = 13 they start at byte
  // 52, so 3 sounds need bytes 52 to 63 inside the preamble.
  if (!preamble.Contains(size_t(layout::kFixedPreambleFields) * 4, size_t(sounds) * 4))
    return Fail(error, "sound table lies outside the preamble");

  pictureCount_ = int(pictures);
  variableCount_ = int(variables);
  restartCount_ = int(restarts);
  sounds_.clear();
  for (uint32_t s = 0; s < sounds; ++s)
    sounds_.push_back(Field(preamble, layout::kFixedPreambleFields + int(s)));
  return true;
}

std::string_view Book::Text(uint32_t reference) const {
  // Reference 0 is the null reference, so it yields the empty text rather than the header bytes at
  // offset 0.
  if (reference == 0) return {};
  return image().Text(reference);
}

uint32_t Book::ChunkReference(int chunk, int field) const {
  // Field 0 holds the chunk's word list reference and field 4 its word pool reference; an unknown
  // chunk gets the null reference.
  if (chunk < 0 || chunk >= layout::kChunkCount) return 0;
  return image().U32(chunkTable_ + size_t(chunk) * layout::kChunkEntrySize + size_t(field));
}

std::string_view Book::Word(int chunk, int32_t index) const {
  WordList list = wordList(chunk);
  // The index is checked against the chunk's list before the pool is asked, so an index past the
  // list gives the empty text.
  if (!list.Has(index)) return {};
  return wordPool(chunk).Word(list.Offset(index));
}

}  // namespace qf::book
