// A word copied out of a book image's pool: both ways of copying must stop at the NUL, at
// the room given, and at the image's end, whatever the bytes around the word.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/word_storage.h"

namespace {

using qf::book::ConstBytes;
using qf::book::WordPool;

struct CopyCase {
  const char* name;
  std::string image;  // the pool starts at byte 1; byte 0 stands for the rest of a book
  uint32_t start;
  uint16_t offset;
  size_t room;
  size_t length;         // what the copy returns
  std::string copied;  // the characters it must have written
};

const std::string kSixteen = "abcdefghijklmnop";

const CopyCase kCases[] = {
    {"a short word", std::string("#cat\0dog\0", 9), 1, 0, 100, 3, "cat"},
    {"the next word", std::string("#cat\0dog\0", 9), 1, 4, 100, 3, "dog"},
    {"an empty word", std::string("#\0dog\0", 6), 1, 0, 100, 0, ""},
    {"sixteen letters", "#" + kSixteen + std::string("\0", 1), 1, 0, 100, 16, kSixteen},
    {"seventeen letters, over two blocks", "#" + kSixteen + "q" + std::string("\0", 1), 1, 0, 100, 17,
     "abcdefghijklmnopq"},
    {"room for all but the last letter", std::string("#cats\0", 6), 1, 0, 3, 4, "cat"},
    {"exactly the room", std::string("#cats\0", 6), 1, 0, 4, 4, "cats"},
    {"no room at all", std::string("#cats\0", 6), 1, 0, 0, 1, ""},
    {"sixteen letters in fifteen of room", "#" + kSixteen + std::string("\0", 1), 1, 0, 15, 16,
     "abcdefghijklmno"},
    {"a word that runs off the image's end", "#tail", 1, 0, 100, 4, "tail"},
    {"a long word that runs off the end", "#" + kSixteen + "xyz", 1, 0, 100, 19, kSixteen + "xyz"},
    {"an offset past the image", std::string("#cat\0", 5), 1, 9, 100, 0, ""},
    {"an offset just at the image's end", std::string("#cat\0", 5), 1, 4, 100, 0, ""},
    {"no pool", std::string("#cat\0", 5), 0, 0, 100, 0, ""},
};

TEST(WordPool, BothCopiesStopAtTheNulTheRoomAndTheImagesEnd) {
  for (const CopyCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes(c.image.begin(), c.image.end());
    const WordPool pool(ConstBytes(bytes), c.start);
    using Copy = size_t (WordPool::*)(uint16_t, char*, size_t) const;
    for (const Copy copy : {&WordPool::CopyWordPlain, &WordPool::CopyWordSixteen}) {
      // Marked room beyond what may be written: a copy must write nothing past `room`.
      std::array<char, 64> out;
      out.fill('~');
      const size_t length = (pool.*copy)(c.offset, out.data(), c.room);
      EXPECT_EQ(length, c.length);
      EXPECT_EQ(std::string_view(out.data(), c.copied.size()), c.copied);
      for (size_t i = c.room; i < out.size(); ++i) ASSERT_EQ(out[i], '~') << "wrote past the room, at " << i;
    }
  }
}

}  // namespace
