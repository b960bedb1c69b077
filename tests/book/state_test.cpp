/*
 * Tests loading and saving the reading's state block through an in-memory state file, using a
 * small fixture book with a number, a text and a picture variable and seven restart points.
 * LoadState fills a Reading from the file and SaveState writes a whole StateBlock::kSize block
 * back. The cases cover a new file, a full saved block, a short file, a block without its marker,
 * a refused open and random bytes. A last test drives the restart-point helpers directly with a
 * recording Navigator.
 */
#include "book/state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "book/restart_points.h"
#include "book/variables.h"
#include "tests/support/memory_state_file.h"
#include "tests/support/fixture_book.h"

namespace qf::book {
namespace {

using test::MemoryStateFile;

// Variable indexes as numbered in variables.txt below.
constexpr int kScore = 0, kFlag = 1, kGem = 2;

std::map<std::string, std::string> SmallBookSource() {
  return {
      {"variables.txt",
       "0 number \"Score\" 301\n"
       "1 text \"Flag\" \"No\" \"Yes\"\n"
       "2 picture \"Gem\" 5 6 7\n"},
      {"restarts.txt",
       "0 183 \"\"\n1 191 \"\"\n2 200 \"\"\n3 209 \"\"\n4 218 \"\"\n5 227 \"\"\n6 236 \"\"\n"},
      {"paragraphs/2.qf", "<G>"},
  };
}

std::unique_ptr<Book> SmallBook() { return test::CompileFixture(SmallBookSource()); }

// A complete block as the engine writes it, resuming at `paragraph`.
std::vector<uint8_t> SavedBlock(int16_t paragraph) {
  // Starts from zeros, so every field this helper does not set reads as zero.
  std::vector<uint8_t> bytes(StateBlock::kSize, 0);
  MutableBytes b(bytes);
  b.SetI16(StateBlock::kParagraph, paragraph);
  b.SetU8(StateBlock::kSoundOn, 1);
  b.SetU32(StateBlock::kMarker, StateBlock::kMarkerValue);
  // Flag's fields sit 20 bytes after Score's: Score's value at slot offset 6, Flag's possessed
  // byte and value at 26 and 27.
  b.SetI16(StateBlock::kVariableSlots + 6, 77);                          // Score = 77
  b.SetU8(StateBlock::kVariableSlots + 20 + 6, 1);                       // Flag possessed
  b.SetU8(StateBlock::kVariableSlots + 20 + 7, 1);                       // Flag = Yes
  b.SetU8(StateBlock::kRestartFlags + 3, 1);                             // point 3 saved
  // Point 3's paragraph is at 3 × 2 = 6, and its saved values start at 3 × 298 = 894.
  b.SetI16(StateBlock::kRestartParagraphs + 6, 209);
  b.SetU8(StateBlock::kRestartValues + 3 * 298, 12);                     // its Score low byte
  return bytes;
}

// The book is owned here because the Reading is built on it; members are destroyed in reverse
// order, so reading goes before book.
struct Loaded {
  std::unique_ptr<Book> book;
  std::unique_ptr<Reading> reading;
  bool opened;
};

Loaded Load(MemoryStateFile& file) {
  Loaded l{SmallBook(), nullptr, false};
  l.reading = std::make_unique<Reading>(*l.book);
  l.opened = LoadState(*l.reading, file);
  return l;
}

TEST(StateFile, NewFileStartsTheSplashWithSoundOnAndIsWrittenWhole) {
  MemoryStateFile file;
  Loaded l = Load(file);
  ASSERT_TRUE(l.opened);
  // A new file gives the opening paragraph 2 as both current and return paragraph, with shell page
  // 3, the splash.
  EXPECT_EQ(l.reading->engine().currentParagraph, 2);
  EXPECT_EQ(l.reading->engine().returnParagraph, 2);
  EXPECT_EQ(l.reading->engine().shellPage, 3);
  EXPECT_TRUE(l.reading->soundOn());

  EXPECT_TRUE(SaveState(*l.reading, file));
  ASSERT_EQ(file.contents.size(), size_t(StateBlock::kSize));
  ConstBytes saved(file.contents);
  // Expects 195 at offset 28, the value the random test writes as the marker, paragraph 2 at 0 and
  // sound on at 2; the file is closed afterwards.
  EXPECT_EQ(saved.U32(28), 195u);
  EXPECT_EQ(saved.I16(0), 2);
  EXPECT_EQ(saved.U8(2), 1);
  EXPECT_FALSE(file.open);
}

TEST(StateFile, SavedParagraphResumesWithoutSplashWithEverythingTaken) {
  MemoryStateFile file(SavedBlock(184));
  Loaded l = Load(file);
  EXPECT_EQ(l.reading->engine().currentParagraph, 184);
  EXPECT_EQ(l.reading->engine().returnParagraph, 184);
  EXPECT_EQ(l.reading->engine().shellPage, 0);
  EXPECT_EQ(VariableValue(*l.reading, kScore), 77);
  EXPECT_EQ(ValueText(*l.reading, kFlag), "Yes");
  EXPECT_TRUE(IsPossessed(*l.reading, kFlag));
  EXPECT_TRUE(RestartValid(*l.reading, 3));
  EXPECT_FALSE(RestartValid(*l.reading, 2));
  EXPECT_EQ(RestartParagraphRef(*l.reading, 3), 209);
  EXPECT_EQ(l.reading->restart(3).savedValues[0], 12);
}

TEST(StateFile, ParagraphOutsideTheBookFallsBackToTheOpeningButKeepsTheRest) {
  // 0, 251 and -1 lie outside the book's 1 to 250, and 2 is the opening itself; each starts the
  // splash at paragraph 2 while Score and restart point 3 are still taken.
  for (int16_t stored : {int16_t(0), int16_t(251), int16_t(-1), int16_t(2)}) {
    MemoryStateFile file(SavedBlock(stored));
    Loaded l = Load(file);
    EXPECT_EQ(l.reading->engine().currentParagraph, 2) << stored;
    EXPECT_EQ(l.reading->engine().shellPage, 3) << "the splash runs for " << stored;
    EXPECT_EQ(VariableValue(*l.reading, kScore), 77) << stored;
    EXPECT_TRUE(RestartValid(*l.reading, 3)) << stored;
  }
}

// A short file takes nothing, so the book's own first paragraph (5 in this book) stays,
// without the splash; a whole block without the marker sends the reading to the opening
// paragraph. Either way no value and no restart point is taken, and the sound setting is
// whatever was read.
TEST(StateFile, ShortFileOrMissingMarkerTakesNothing) {
  std::vector<uint8_t> noMarker = SavedBlock(184);
  // Changing a single byte of the marker is enough to lose it.
  noMarker[StateBlock::kMarker] = 194;
  std::vector<uint8_t> oneByteShort = SavedBlock(184);
  oneByteShort.resize(StateBlock::kSize - 1);
  struct Case {
    const char* name;
    std::vector<uint8_t> contents;
    int16_t paragraph;
    int32_t shellPage;
    bool soundOn;
  } cases[] = {
      {"no marker", noMarker, 2, 3, true},
      {"one byte short", oneByteShort, 5, 0, true},
      {"three bytes, sound off", {184, 0, 0}, 5, 0, false},
      {"three bytes, sound on", {184, 0, 1}, 5, 0, true},
  };
  std::map<std::string, std::string> source = SmallBookSource();
  // The header moves the book's own first paragraph to 5, so a short file (5, no splash) can be
  // told apart from a missing marker (2, splash).
  source["header.txt"] = "current_paragraph: 5\nreturn_paragraph: 5\n";
  source["paragraphs/5.qf"] = "<G>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = test::CompileFixture(source);
    ASSERT_TRUE(book);
    Reading reading(*book);
    MemoryStateFile file(c.contents);
    ASSERT_TRUE(LoadState(reading, file));
    EXPECT_EQ(reading.engine().currentParagraph, c.paragraph);
    EXPECT_EQ(reading.engine().returnParagraph, c.paragraph);
    EXPECT_EQ(reading.engine().shellPage, c.shellPage);
    EXPECT_EQ(VariableValue(reading, kScore), 0);
    EXPECT_FALSE(RestartValid(reading, 3));
    // Even the three-byte files set the sound from byte 2.
    EXPECT_EQ(reading.soundOn(), c.soundOn);
  }
}

TEST(StateFile, RefusedOpenChangesNothing) {
  MemoryStateFile file(SavedBlock(184));
  file.refuse = true;
  Loaded l = Load(file);
  EXPECT_FALSE(l.opened);
  EXPECT_EQ(l.reading->engine().currentParagraph, 2);
  EXPECT_EQ(VariableValue(*l.reading, kScore), 0);
}

TEST(StateFile, NegativeNumberRoundTripsAsRawBytes) {
  MemoryStateFile file;
  Loaded l = Load(file);
  StoreVariableValue(*l.reading, kScore, -2);
  SaveState(*l.reading, file);
  // -2 is 0xFFFE, written low byte first: 254, then 255.
  EXPECT_EQ(file.contents[38], 254);
  EXPECT_EQ(file.contents[39], 255);

  Loaded again = Load(file);
  EXPECT_EQ(VariableValue(*again.reading, kScore), -2);
}

TEST(StateFile, ReservedBytesGoBackAsReadAndReturnParagraphIsSaved) {
  std::vector<uint8_t> contents = SavedBlock(184);
  const int reserved[] = {3, 27, 32, 37, 40, 51, 5105};
  // Each reserved byte gets a distinct mark, 0xA0 plus its offset mod 50; for example, 5105 gives
  // 0xA5.
  for (int at : reserved) contents[size_t(at)] = uint8_t(0xA0 + at % 50);
  MemoryStateFile file(contents);
  Loaded l = Load(file);
  l.reading->engine().currentParagraph = 13;  // an aside page
  l.reading->engine().returnParagraph = 190;
  SaveState(*l.reading, file);
  for (int at : reserved) EXPECT_EQ(file.contents[size_t(at)], uint8_t(0xA0 + at % 50)) << at;
  // The block stores the return paragraph, 190, not the aside page 13 on screen.
  EXPECT_EQ(ConstBytes(file.contents).I16(0), 190);
}

TEST(StateFile, AnyBlockLoadsWithinTheTables) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> contents(StateBlock::kSize);
    for (auto& byte : contents) byte = uint8_t(rng());
    // Odd rounds also carry the marker value, so random bytes reach the load path both with and
    // without the marker.
    if (round % 2) MutableBytes(contents).SetU32(StateBlock::kMarker, 195);
    MemoryStateFile file(contents);
    Loaded l = Load(file);
    int16_t p = l.reading->engine().currentParagraph;
    EXPECT_TRUE(p >= 1 && p <= 250);
    // A damaged value index names no value rather than a byte outside its table.
    for (int v = 0; v < 3; ++v) {
      ValueText(*l.reading, v);
      ValuePicture(*l.reading, v);
    }
    SaveState(*l.reading, file);
  }
}

TEST(RestartPoints, SaveRestoreAndClear) {
  struct Recorder : Navigator {
    void GoToParagraph(int16_t paragraph, GotoMode mode) override {
      gone = paragraph;
      how = mode;
    }
    int gone = 0;
    // Starts as Follow, so the check below shows that restoring chose Story.
    GotoMode how = GotoMode::Follow;
  } navigator;
  auto book = SmallBook();
  Reading reading(*book);
  reading.engine().returnParagraph = 184;
  StoreVariableValue(reading, kScore, 258);
  StoreVariableValue(reading, kGem, 2);
  SaveRestartPoint(reading, 0);
  EXPECT_TRUE(RestartValid(reading, 0));
  // The point's paragraph comes from restarts.txt, where point 0 is 183, not from the return
  // paragraph 184.
  EXPECT_EQ(RestartParagraphRef(reading, 0), 183);

  ResetVariables(reading);
  RestoreRestartPoint(reading, 0, navigator);
  EXPECT_EQ(VariableValue(reading, kScore), 258);
  // 258 needs both bytes of Score's value; Gem's stored index 2 names its third picture, 7.
  EXPECT_EQ(ValuePicture(reading, kGem), 7);
  // Restoring goes to 184, the return paragraph set before the point was saved.
  EXPECT_EQ(navigator.gone, 184);
  EXPECT_EQ(navigator.how, GotoMode::Story);

  ClearRestartPoints(reading);
  EXPECT_FALSE(RestartValid(reading, 0));
  // Points outside the table are ignored rather than written.
  SaveRestartPoint(reading, 7);
  SaveRestartPoint(reading, -1);
  navigator.gone = 0;
  RestoreRestartPoint(reading, 9, navigator);
  // Index 9 is outside the table, so no goto happens and gone keeps 0.
  EXPECT_EQ(navigator.gone, 0);
}

}  // namespace
}  // namespace qf::book
