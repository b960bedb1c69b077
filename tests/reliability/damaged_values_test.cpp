// Values that name nothing, as the fuzzers brought them: a state file whose value index
// lies past a variable's values, and a book whose text variable's floor lies past them
// (bookc refuses that source now; a damaged image still can). The whole reader builds
// such a page: a text shows nothing, a button has an empty caption, a picture button and
// a picture are left out.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "book/image_layout.h"
#include "tests/reliability/state_bytes.h"
#include "tests/support/fixture_book.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace qf::test {
namespace {

const std::map<std::string, std::string> kSource = {
    {"variables.txt", "0 text \"Flag\" \"No\" \"Yes\"\n1 picture \"Gem\" 0\n"},
    {"pictures.txt", "0 1100 1 1\n"},
    {"paragraphs/3.qf", "<M %0 5> <l %0> <M %1 5> <l %1> <r %1 1 %1 5> <G>"},
    {"paragraphs/4.qf", "<R %0 0> <M %0 2> <l %0> <G>"},
};

std::string PageAfterStart(const book::Book& book, std::vector<uint8_t> state) {
  MemoryStateFile file(std::move(state));
  drive::DriveSession session(book, file);
  std::string out;
  EXPECT_TRUE(session.Open(out));
  session.Run("page", out);
  session.Run("press 0", out);  // the hotword runs with the value it was made with
  session.Run("vars", out);
  return out;
}

TEST(DamagedValues, AValueIndexPastItsValuesNamesNothing) {
  auto book = CompileFixture(kSource);
  ASSERT_TRUE(book);
  std::vector<uint8_t> state = SavedBlock(3);
  SetSlot(state, 0, 0, 9);
  SetSlot(state, 1, 0, 200);
  EXPECT_EQ(PageAfterStart(*book, state),
            "paragraph 3 mode story returnParagraph 3 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
            "button 0 \"\"\n"
            "text \"\"\n"
            "%0 9 0 \"Flag\" \"\"\n"
            "%1 200 0 \"Gem\" picture -1\n");
}

TEST(DamagedValues, AFloorPastATextVariablesValuesNamesNothing) {
  std::vector<uint8_t> file = CompileFixtureFile(kSource);
  ASSERT_FALSE(file.empty());
  auto original = LoadFixture(file);
  ASSERT_TRUE(original);
  book::MutableBytes(file).SetI16(ImageStart(file) + original->variableTable() + book::layout::kVariableMinimum, 10);
  auto book = LoadFixture(file);
  ASSERT_TRUE(book);
  EXPECT_EQ(PageAfterStart(*book, SavedBlock(4)),
            "paragraph 4 mode story returnParagraph 4 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
            "button 0 \"\"\n"
            "text \"\"\n"
            "%0 10 0 \"Flag\" \"\"\n"
            "%1 0 0 \"Gem\" picture 1100\n");
}

}  // namespace
}  // namespace qf::test
