#pragma once
// What a screen reader says for the book's pictures. A page is painted, and some of its
// pictures tell the reader how the game stands (the flames that answer a guess, the
// treasures a guess named); the book gives words for them, written in its source and
// carried beside its image, so that the page's text says what the pictures show.
//
// The table (little-endian), made by the book compiler for one book:
//   0   u32  "QFPW"
//   4   u32  version 1
//   8   u32  the size of the book's image
//   12  u32  FNV-1a of the image's picture table
//   16  u32  entries, at most 32,767
//   20  16 bytes per entry, in increasing resource id:
//         i16 bitmap resource id
//         u8  what the picture says in a line of text (InLine)
//         u8  0
//         u32 where its words in a line start in the characters, u16 their length
//         u16 the length of its words on a line of its own, u32 where they start
//   then the characters, no NULs
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf::book {

class Book;

// What a picture standing in a line of text says there.
enum class InLine : uint8_t {
  Nothing = 0,
  Words = 1,    // its words
  Counted = 2,  // a row of the same picture says "<how many> <words>"
  Joins = 3,    // its words stand between the pictures beside it, in place of ", "
};

struct PictureSaying {
  int16_t resourceId = 0;
  InLine inLine = InLine::Nothing;
  std::string inLineWords;
  std::string ownLineWords;  // said where it stands on a line of its own
};

// The table for the book file `bookFile` (preamble and image, as the compiler writes
// it); empty when the file's preamble cannot be read.
std::vector<uint8_t> WritePictureWords(std::span<const uint8_t> bookFile, std::span<const PictureSaying> sayings);

class PictureWords {
public:
  // Takes `table` as `book`'s words when it is whole and made for this book; otherwise
  // the words stay as they were and the result is false.
  bool Read(std::span<const uint8_t> table, const Book& book);

  struct Said {
    InLine inLine = InLine::Nothing;
    std::string_view inLineWords;
    std::string_view ownLineWords;
  };
  // What the picture with that bitmap says; nothing for a picture the book gives no words.
  Said Of(int resourceId) const;
  bool empty() const { return entries_.empty(); }

private:
  struct Entry {
    int16_t resourceId;
    InLine inLine;
    uint32_t lineStart, ownStart;
    uint16_t lineLength, ownLength;
  };
  std::vector<Entry> entries_;
  std::string chars_;
};

}  // namespace qf::book
