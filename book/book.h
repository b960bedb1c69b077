#pragma once
// The book image, as loaded, for the whole run. Nothing writes it: what changes while
// the book is read lives in a Reading (book/reading.h).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "book/assembled_texts.h"
#include "book/book_header.h"
#include "book/bytes.h"
#include "book/image_layout.h"
#include "book/paragraph_table.h"
#include "book/picture_words.h"
#include "book/word_storage.h"

namespace qf::book {

inline constexpr int kSavedValuesPerPoint = 2 * layout::kMaxVariables;  // 298

class Book {
public:
  // Reads a book file (preamble and image). On failure returns null and says why.
  static std::unique_ptr<Book> FromFile(std::span<const uint8_t> file, std::string* error);
  // The same for a file whose bytes outlive the book (the book compiled into the
  // program): its image is read where it lies rather than copied.
  static std::unique_ptr<Book> FromLastingFile(std::span<const uint8_t> file, std::string* error);
  // The same, with its paragraphs' texts assembled beforehand (book/premade_texts.h),
  // read where they lie; a table that is damaged or made for another book is not
  // used, and the texts are assembled as for any book.
  static std::unique_ptr<Book> FromLastingFile(std::span<const uint8_t> file,
                                               std::span<const uint8_t> premadeTexts, std::string* error);

  // Tables that travel beside a book file, each made for one book and left out when it
  // is damaged or made for another: the paragraphs' texts assembled beforehand
  // (book/premade_texts.h) and the words its pictures say (book/picture_words.h).
  struct Beside {
    std::span<const uint8_t> premadeTexts;
    std::span<const uint8_t> pictureWords;
  };
  static std::unique_ptr<Book> FromFile(std::span<const uint8_t> file, const Beside& beside, std::string* error);
  static std::unique_ptr<Book> FromLastingFile(std::span<const uint8_t> file, const Beside& beside,
                                               std::string* error);

  // A book's image lies in its own copy or in a lasting file. A copy of a book would
  // read the first one's; a move takes the copy's buffer over where it is.
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;
  Book(Book&&) = default;
  Book& operator=(Book&&) = default;

  ConstBytes image() const { return ConstBytes(image_); }
  size_t imageSize() const { return image_.size(); }

  // The text a reference names; null or out of range gives the empty text.
  std::string_view Text(uint32_t reference) const;
  std::string_view TextAt(int referenceOffset) const { return Text(image().U32(referenceOffset)); }

  BookHeader header() const { return BookHeader(image()); }

  ParagraphTable paragraphs() const { return ParagraphTable(image(), paragraphTable_); }
  WordList wordList(int chunk) const { return WordList(image(), ChunkReference(chunk, 0)); }
  WordPool wordPool(int chunk) const { return WordPool(image(), ChunkReference(chunk, 4)); }
  // The word at `index` of a chunk's word list; empty when outside the tables.
  std::string_view Word(int chunk, int32_t index) const;
  // Every paragraph's text, assembled once as the book was loaded (book/paragraph_text.h)
  // or before (book/premade_texts.h).
  const AssembledTexts& assembledTexts() const { return assembled_; }
  // What its pictures say to a screen reader; nothing when no words came with it.
  const PictureWords& pictureWords() const { return pictureWords_; }

  // Table locations inside the image, as the preamble gives them.
  uint32_t paragraphTable() const { return paragraphTable_; }
  uint32_t pictureTable() const { return pictureTable_; }
  int pictureCount() const { return pictureCount_; }
  uint32_t variableTable() const { return variableTable_; }
  int variableCount() const { return variableCount_; }
  uint32_t restartTable() const { return restartTable_; }
  int restartCount() const { return restartCount_; }
  std::span<const uint32_t> soundTable() const { return sounds_; }

private:
  Book() = default;
  static std::unique_ptr<Book> Load(std::span<const uint8_t> file, bool lasting, const Beside& beside,
                                    std::string* error);
  bool Locate(ConstBytes preamble, std::string* error);
  uint32_t ChunkReference(int chunk, int field) const;

  std::vector<uint8_t> bytes_;  // the image when it was copied
  std::span<const uint8_t> image_;
  uint32_t chunkTable_ = 0, paragraphTable_ = 0, pictureTable_ = 0, variableTable_ = 0,
           restartTable_ = 0;
  int pictureCount_ = 0, variableCount_ = 0, restartCount_ = 0;
  std::vector<uint32_t> sounds_;
  AssembledTexts assembled_;
  PictureWords pictureWords_;
};

}  // namespace qf::book
