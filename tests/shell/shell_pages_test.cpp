// The pages the program composes itself: the splash sequence and its timer, the About,
// version, sound and toolbar help pages, and the inventory and introduction pages of a
// book that leaves paragraphs 6 and 7 empty. Pages are compared whole, as the driver
// prints them, so a run missing, added or out of order shows.
#include <gtest/gtest.h>

#include "book/state_block.h"
#include "tests/support/reader_harness.h"

namespace qf::shell {
namespace {

using test::ReaderHarness;
using test::SavedAt;

// The fixture book: its header feeds the About and version pages, pictures.txt lists the 1708 and
// 1712 artwork the splash shows, and paragraphs 2, 6 and 10 are the opening, the Information aside
// and a story paragraph.
const std::map<std::string, std::string> kBook = {
    {"header.txt",
     "title: \"Ember Vault\"\nauthor: \"A. Writer\"\ncontact: \"post@example.net\"\n"
     "support: \"help@example.net\"\nrights: \"Rights reserved\"\nblurb: \"A short blurb.\"\n"
     "website: \"www.example.net\"\n"},
    {"pictures.txt", "0 1100 10 10\n1 1708 120 60\n2 1712 200 100\n"},
    {"paragraphs/2.qf", "Opening <M \"Continue\" 9>"},
    {"paragraphs/6.qf", "Status page <G>"},
    {"paragraphs/10.qf", "Story ten <G>"},
};

// Puts a newline after every line, the last included, which matches how Page() ends each line; an
// empty list gives an empty string.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string page;
  for (std::string_view line : lines) page += std::string(line) + "\n";
  return page;
}

// A reader over kBook with the artwork its pages show.
struct PagesReader : ReaderHarness {
  // Passes the saved state and files to the harness; the default empty state means no state file,
  // so Open starts the splash as on a first run.
  explicit PagesReader(std::optional<std::vector<uint8_t>> state = {},
                       const std::map<std::string, std::string>& files = kBook)
      : ReaderHarness(files, std::move(state)) {
    // Every picture id these pages draw gets a bitmap, so drawing has a size to report; 1107 to
    // 1112 are the six the toolbar help page draws at 40 by 22.
    for (int id : {1100, 1107, 1108, 1109, 1110, 1111, 1112}) fake.SetBitmap(id, {40, 22});
    // The same sizes pictures.txt gives these ids, so the picture's listed size and its bitmap
    // agree.
    fake.SetBitmap(1708, {120, 60});
    fake.SetBitmap(1712, {200, 100});
  }
  // True only while the splash timer is registered with an interval of 2000; count() guards at(),
  // which throws on a missing key.
  bool TimerRuns() const { return fake.timers.count(kSplashTimer) && fake.timers.at(kSplashTimer) == 2000; }
  // The row of the page's button with that caption, or -1.
  int ButtonRow(std::string_view caption) const {
    // Reads the button table the last build filled, so rows match the page now shown.
    const display::ButtonTable& buttons = reader->page().tables().buttons;
    for (int row = 0; row < buttons.count(); ++row) {
      const display::ButtonRecord* record = buttons.Row(row);
      // Only the first length characters of the caption array are compared, so bytes past the
      // caption don't count.
      if (std::string_view(record->caption.data(), size_t(record->length)) == caption) return row;
    }
    // -1 lets callers ASSERT_GE on the row before using it.
    return -1;
  }
};

// The Presents step: the 1708 picture and its caption, centred, with alignment set back to left at
// the end.
const std::string kPresents = Lines({
    "align centre",
    "paragraph break",
    "picture 1708 own",
    "paragraph break",
    "align centre",
    "text \"Presents\"",
    "break",
    "align left",
});

// The title step: the 1712 picture over the book's title in bold.
const std::string kTitle = Lines({
    "align centre",
    "picture 1712 own",
    "break",
    "bold on",
    "text \"Ember Vault\"",
    "bold off",
    "break",
    "align left",
});

// The About page that ends the splash: title and version in bold, each header field on its own
// line, then the INSTRUCTIONS button as row 0.
const std::string kAbout = Lines({
    "align centre",
    "bold on",
    "text \"Ember Vault\"",
    "break",
    "text \"1.0\"",
    "bold off",
    "break",
    "align left",
    "text \" author: A. Writer\"",
    "break",
    "text \" contact: post@example.net\"",
    "break",
    "text \" support: help@example.net\"",
    "break",
    "text \"copyright: Rights reserved\"",
    "break",
    "text \"A short blurb.\"",
    "break",
    "button 0 \"INSTRUCTIONS\"",
});

// Paragraph 2 in story mode with no splash page left; the markup's Continue shows only as button
// 0.
const std::string kOpeningStory =
    Lines({"paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:off Next:off",
           "text \"Opening \"", "button 0 \"Continue\""});

// ---- The splash sequence -----------------------------------------------------------------

TEST(Splash, FirstStartShowsPresentsThenTitleThenAboutOneTickApart) {
  // No state file, so Open starts the splash; the header shows shellPage 2 while the Presents page
  // is up.
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.Page(),
            "paragraph 2 mode story returnParagraph 2 shellPage 2 toolbar Rtrn:off Prev:off Next:off\n" + kPresents);
  EXPECT_TRUE(reader.TimerRuns());

  // Each tick moves the splash one step: shellPage 2 becomes 1, the title shows and the timer is
  // armed again.
  ASSERT_TRUE(reader.fake.FireTimer(kSplashTimer));
  EXPECT_EQ(reader.Page(),
            "paragraph 2 mode story returnParagraph 2 shellPage 1 toolbar Rtrn:off Prev:off Next:off\n" + kTitle);
  EXPECT_TRUE(reader.TimerRuns());

  // The second tick reaches shellPage 0, the About page, which turns Prev and Next on and leaves
  // no timer.
  ASSERT_TRUE(reader.fake.FireTimer(kSplashTimer));
  EXPECT_EQ(reader.Page(),
            "paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:on Next:on\n" + kAbout);
  EXPECT_TRUE(reader.fake.timers.empty()) << "the About page ends the sequence";
  // FireTimer returns false when no timer with that id is registered.
  EXPECT_FALSE(reader.fake.FireTimer(kSplashTimer));
}

TEST(Splash, PrevOnTheAboutPageShowsTheTitleAndItsTickTheAboutPageAgain) {
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  reader.fake.FireTimer(kSplashTimer);
  reader.fake.FireTimer(kSplashTimer);
  // Prev from the About page goes back to the title step with the timer running again, so its tick
  // replays the last step.
  reader.Command(CmdPrev);
  EXPECT_EQ(reader.Page(),
            "paragraph 2 mode story returnParagraph 2 shellPage 1 toolbar Rtrn:off Prev:off Next:off\n" + kTitle);
  EXPECT_TRUE(reader.TimerRuns());
  ASSERT_TRUE(reader.fake.FireTimer(kSplashTimer));
  EXPECT_EQ(reader.Page(),
            "paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:on Next:on\n" + kAbout);
}

TEST(Splash, NextOnTheAboutPageEntersTheStoryAtParagraphTwo) {
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  reader.fake.FireTimer(kSplashTimer);
  reader.fake.FireTimer(kSplashTimer);
  // Next leaves the splash for the story at the current paragraph, 2.
  reader.Command(CmdNext);
  EXPECT_EQ(reader.Page(), kOpeningStory);
}

TEST(Splash, TheAboutPagesInstructionsButtonShowsTheToolbarHelp) {
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  reader.fake.FireTimer(kSplashTimer);
  reader.fake.FireTimer(kSplashTimer);
  // The About page's INSTRUCTIONS is a real push button carrying the Instructions command id, so
  // pressing it is the same command as the toolbar's.
  const platform::HeadlessPlatform::Control* instructions = reader.fake.Find(CmdInstructions);
  ASSERT_NE(instructions, nullptr);
  EXPECT_EQ(instructions->kind, platform::HeadlessPlatform::ControlKind::PushButton);
  reader.Command(CmdInstructions);
  // Only the header is compared: the help page opens as an aside over paragraph 2, with Return on.
  EXPECT_EQ(reader.Header(), "paragraph 2 mode aside returnParagraph 2 shellPage 0 toolbar Rtrn:on Prev:off Next:off");
}

// A navigation during the splash shows the pending step, not where the reader went.
TEST(Splash, InformationDuringThePresentsShowsTheTitleAndRestartsTheTimer) {
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  reader.fake.timers.clear();  // so that only a fresh start can make it run
  // Information during Presents makes paragraph 6 current as an aside, yet the page built is the
  // pending title step.
  reader.Command(CmdInformation);
  EXPECT_EQ(reader.Page(),
            "paragraph 6 mode aside returnParagraph 2 shellPage 1 toolbar Rtrn:on Prev:off Next:off\n" + kTitle);
  EXPECT_TRUE(reader.TimerRuns());

  ASSERT_TRUE(reader.fake.FireTimer(kSplashTimer));
  EXPECT_EQ(reader.Page(),
            "paragraph 6 mode aside returnParagraph 2 shellPage 0 toolbar Rtrn:on Prev:on Next:on\n" + kAbout);
  // The paragraph the reader asked for is still the current one: the next rebuild shows it.
  EXPECT_EQ(reader.navigation().currentParagraph(), 6);
  // With the splash over, Information builds paragraph 6 itself; the page holds only its text.
  reader.Command(CmdInformation);
  EXPECT_EQ(reader.Page(),
            Lines({"paragraph 6 mode aside returnParagraph 2 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                   "text \"Status page \""}));
}

TEST(Splash, SoundsDuringTheSplashThenTheTickShowsTheCurrentParagraph) {
  PagesReader reader;
  ASSERT_TRUE(reader.Open());
  // Sounds during Presents shows the sound page at once while the Presents timer stays registered.
  reader.Command(CmdSounds);
  EXPECT_TRUE(reader.navigation().soundPageShown());
  EXPECT_EQ(reader.Header(), "paragraph 2 mode aside returnParagraph 2 shellPage 0 toolbar Rtrn:on Prev:off Next:off");
  ASSERT_TRUE(reader.fake.FireTimer(kSplashTimer)) << "the presents timer still runs";
  // The tick finds the sound page up, so it rebuilds the current paragraph 2 as an aside instead
  // of the title, drops the sound page and stops the timer.
  EXPECT_EQ(reader.Page(),
            Lines({"paragraph 2 mode aside returnParagraph 2 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                   "text \"Opening \"", "button 0 \"Continue\""}));
  EXPECT_FALSE(reader.navigation().soundPageShown());
  EXPECT_TRUE(reader.fake.timers.empty());
}

// ---- Sound settings ----------------------------------------------------------------------

TEST(SoundPage, ShowsTheCheckBoxAndOkCentredWithTheSettingChecked) {
  // Both saved settings run, to show the check box copies the stored value either way.
  for (const bool on : {true, false}) {
    // SavedAt(10, on) resumes at paragraph 10 with the sound setting saved as on.
    PagesReader reader(SavedAt(10, on));
    ASSERT_TRUE(reader.Open());
    reader.Command(CmdSounds);
    // Button 0 Sound and button 1 Ok sit centred between runs of breaks; alignment goes back to
    // left after.
    EXPECT_EQ(reader.Page(),
              Lines({"paragraph 10 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                     "break", "break", "break", "align centre", "button 0 \"Sound\"", "break", "break", "break",
                     "break", "break", "break", "button 1 \"Ok\"", "break", "align left"}));
    const platform::HeadlessPlatform::Control* box = reader.fake.Find(CmdSoundCheck);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, platform::HeadlessPlatform::ControlKind::CheckBox);
    EXPECT_TRUE(box->visible) << "the check box is shown at once";
    EXPECT_EQ(box->checked, on);
    // soundCheckBox() gives the Sound button's row, 0.
    EXPECT_EQ(reader.reader->soundCheckBox(), 0);
  }
}

// One way of leaving the sound page: the saved setting, the box as left, the command that leaves
// and the setting expected after.
struct SoundCase {
  const char* name;
  bool savedOn;
  bool checked;   // the box as the reader leaves it
  int leaveBy;    // the command that leaves the page
  bool soundOn;   // the setting afterwards
};

class SoundLeave : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundLeave, StoresTheBoxOnlyWhenLeftByOkOrReturn) {
  const SoundCase& c = GetParam();
  PagesReader reader(SavedAt(10, c.savedOn));
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdSounds);
  platform::HeadlessPlatform::Control* box = reader.fake.FindMutable(CmdSoundCheck);
  ASSERT_NE(box, nullptr);
  // The fake doesn't toggle the box on CmdSoundCheck, so the test sets checked itself first.
  box->checked = c.checked;  // the box toggles itself
  reader.Command(CmdSoundCheck);
  EXPECT_EQ(reader.reader->reading().soundOn(), c.savedOn) << "the check box alone changes nothing";
  // Ok and Return store the box; Information and About keep the saved value, as the cases'
  // expected settings show.
  reader.Command(c.leaveBy);
  EXPECT_EQ(reader.reader->reading().soundOn(), c.soundOn);
  // Every way out destroys the check box.
  EXPECT_EQ(reader.fake.Find(CmdSoundCheck), nullptr);
}

// Each case is named from its name field in the test output.
INSTANTIATE_TEST_SUITE_P(
    Leaving, SoundLeave,
    ::testing::Values(SoundCase{"UncheckedThenOk", true, false, CmdSoundOk, false},
                      SoundCase{"CheckedThenOk", false, true, CmdSoundOk, true},
                      SoundCase{"UncheckedThenReturn", true, false, CmdReturn, false},
                      SoundCase{"UncheckedThenInformation", true, false, CmdInformation, true},
                      SoundCase{"UncheckedThenAbout", true, false, CmdAbout, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SoundPage, OkAndReturnGoBackToTheStoryParagraph) {
  // The int casts give both values one type for the braced list.
  for (const int leaveBy : {int(CmdSoundOk), int(CmdReturn)}) {
    PagesReader reader(SavedAt(10));
    ASSERT_TRUE(reader.Open());
    reader.Command(CmdSounds);
    reader.Command(leaveBy);
    // Either way paragraph 10 is rebuilt in story mode with Return off again.
    EXPECT_EQ(reader.Page(),
              Lines({"paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off",
                     "text \"Story ten \""}))
        << "left by " << leaveBy;
  }
}

TEST(SoundPage, ACheckBoxThatCannotBeMadeClosesTheWindow) {
  PagesReader reader(SavedAt(10));
  ASSERT_TRUE(reader.Open());
  // From here every control the fake is asked to create fails.
  reader.fake.failCreates = true;
  reader.Command(CmdSounds);
  // One No Memory message and one close request follow, and the sound page flag stays false.
  ASSERT_EQ(reader.fake.messages.size(), 1u);
  EXPECT_EQ(reader.fake.messages[0].text, "Could not create button");
  EXPECT_EQ(reader.fake.messages[0].caption, "No Memory");
  EXPECT_EQ(reader.fake.closeRequests, 1);
  EXPECT_FALSE(reader.navigation().soundPageShown());
  // The build stops where the Sound button would go, so the page ends at align centre.
  EXPECT_EQ(reader.Page(),
            Lines({"paragraph 10 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                   "break", "break", "break", "align centre"}));
}

// ---- About and toolbar help -----------------------------------------------------------------

TEST(InfoPage, ShowsTheVersionLineWithTheSystemsVersionAndEnablesReturn) {
  PagesReader reader(SavedAt(10));
  // The fake's system version 5.1 becomes the O pair on the code line.
  reader.fake.version = {5, 1};
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdAbout);
  // About composes the version page: picture 1708, the website and version in bold, the query text
  // with the title in escaped quotes, then the code line.
  EXPECT_EQ(reader.Page(),
            Lines({"paragraph 10 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                   "align centre", "picture 1708 own", "break", "bold on", "text \"www.example.net\"", "break",
                   "text \"1.0\"", "bold off", "break", "align left", "break",
                   "text \"For more information (FAQs) please visit our web site. If you have a query about "
                   "\\\"Ember Vault\\\" email help@example.net giving the title and the following alphanumerical "
                   "code\"",
                   "break", "break", "break", "text \"A 2.9.4; B 195; C 3.56; O 5.1; P 1.11\""}));
  // Return goes back to paragraph 10 in story mode.
  reader.Command(CmdReturn);
  EXPECT_EQ(reader.Header(), "paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off");
}

TEST(InfoPage, TheVersionPairIsTheSystemsOwn) {
  PagesReader reader(SavedAt(10));
  // A second pair shows O takes the fake's two numbers as they are, 12.34; the other pairs match
  // the line above.
  reader.fake.version = {12, 34};
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdAbout);
  const std::string page = reader.Page();
  EXPECT_NE(page.find("\ntext \"A 2.9.4; B 195; C 3.56; O 12.34; P 1.11\"\n"), std::string::npos) << page;
}

// Each toolbar picture id is drawn inline before the line that explains its button.
const std::string kToolbarHelp = Lines({
    "text \"The buttons below the Horizontal line at the bottom of the screen have the following actions. \"",
    "break",
    "break",
    "picture 1112 inline",
    "text \"Displays this screen\"",
    "break",
    "picture 1107 inline",
    "text \"Goes to the RESTART screen. \"",
    "break",
    "break",
    "text \"The RESTART screen enables the reader to go back to an earlier screen. \"",
    "break",
    "break",
    "picture 1108 inline",
    "text \"Goes to the Information Screen.\"",
    "break",
    "break",
    "picture 1110 inline",
    "text \"Goes to the previous Screen.\"",
    "break",
    "picture 1111 inline",
    "text \"Goes to the next Screen.\"",
    "break",
    "picture 1109 inline",
    "text \"Returns to the screen in the main section.\"",
    "break",
    "break",
    "text \"The above three buttons only appear if the function is available.\"",
    "break",
    "break",
    "text \"Further information can be found on the hints page selected from the menu.\"",
});

TEST(ToolbarHelpPage, ShowsTheToolbarsOwnBitmapsInTheLinesAndKeepsTheParagraph) {
  PagesReader reader(SavedAt(10));
  ASSERT_TRUE(reader.Open());
  // Instructions from a story page opens this as an aside that keeps 10 as the return paragraph.
  reader.Command(CmdInstructions);
  EXPECT_EQ(reader.Page(),
            "paragraph 10 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off\n" +
                kToolbarHelp);
  // Drawn at their own size from the toolbar's bitmaps.
  int bitmaps = 0;
  // Only bitmap draws are counted; other draws in the list are skipped.
  for (const auto& draw : reader.fake.draws)
    if (draw.kind == platform::HeadlessPlatform::DrawKind::Bitmap) {
      EXPECT_EQ(draw.rect.width(), 40);
      EXPECT_EQ(draw.rect.height(), 22);
      ++bitmaps;
    }
  // Six: one per inline picture in kToolbarHelp, each drawn at the 40 by 22 the constructor gave
  // it.
  EXPECT_EQ(bitmaps, 6);
}

// ---- A book that leaves paragraphs 6 and 7 empty -------------------------------------------

// Paragraph 10 hands the reader an assortment: a number of 257 (low byte 1), a lit lantern,
// one key, two torches (not held), a map picture, and a possessed "Character".
const std::map<std::string, std::string> kEmptySixAndSeven = {
    {"header.txt", "title: \"Ember Vault\"\nsupport: \"help@example.net\"\n"},
    {"variables.txt",
     "0 number \"Gold\" 300\n"
     "1 text \"Lantern\" \"unlit\" \"lit\" describe=19\n"
     "2 text \"Character\" \"apprentice\" \"mage\" describe=20\n"
     "3 number \"Keys\" 5\n"
     "4 number \"Torches\" 5\n"
     "5 text \"Rope\" \"short\" \"long\"\n"
     "6 picture \"Map\" 0 1\n"},
    {"pictures.txt", "0 1100 10 10\n1 1708 120 60\n"},
    {"paragraphs/2.qf", "Opening"},
    {"paragraphs/10.qf", "<R %0 257> <N %1> <R %1 1> <R %2 1> <N %2> <R %3 1> <R %4 2> <N %6> Story ten <G>"},
    {"paragraphs/20.qf", "The lantern burns blue. <G>"},
    {"paragraphs/21.qf", "You are the master's apprentice. <G>"},
};

// Paragraph 6 is empty in this book, so the composed inventory shows as an aside returning to 10.
const char* kInventoryHeader =
    "paragraph 6 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off";

TEST(InventoryPage, ListsTheCharacterFirstThenEveryItemWithPossessionOne) {
  PagesReader reader(SavedAt(10), kEmptySixAndSeven);
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdInformation);
  // The character line comes first with its text mage, since <R %2 1> picked the second text;
  // items follow in variable order: Gold at 257, Lantern with its status, Keys at 1, Map. Torches
  // at 2 and the never-set Rope are left out. Text items add their value after a colon; numbers
  // and pictures show only the name.
  EXPECT_EQ(reader.Page(), Lines({kInventoryHeader, "text \"You are : \"", "button 0 \"mage\"", "break",
                                  "text \"You have the following items\"", "break", "button 1 \"Gold\"", "break",
                                  "button 2 \"Lantern\"", "text \" : lit\"", "break", "button 3 \"Keys\"", "break",
                                  "button 4 \"Map\""}));
  // The navigation records that the inventory is up; a description click clears it, as a later
  // test shows.
  EXPECT_TRUE(reader.navigation().inventoryShown());
}

TEST(InventoryPage, WithoutACharacterTheHeadingComesFirst) {
  std::map<std::string, std::string> files = kEmptySixAndSeven;
  // Variable 1 is named Character sheet, not Character; <R %0 1> and <N %1> make both possessed.
  files["variables.txt"] = "0 number \"Keys\" 5\n1 text \"Character sheet\" \"a\" \"b\"\n";
  files["paragraphs/10.qf"] = "<R %0 1> <N %1> Story ten";
  PagesReader reader(SavedAt(10), files);
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdInformation);
  // Only the exact name makes the character line; the other is an item like any.
  EXPECT_EQ(reader.Page(), Lines({kInventoryHeader, "text \"You have the following items\"", "break",
                                  "button 0 \"Keys\"", "break", "button 1 \"Character sheet\"", "text \" : a\""}));
}

TEST(InventoryPage, ANumberOfTwoOrOfNoneIsNotListed) {
  std::map<std::string, std::string> files = kEmptySixAndSeven;
  // Gold at 2 and Keys at 256 have low bytes 2 and 0, neither 1, so neither is listed; Lantern and
  // Map are never given, and the character line still shows its first text, apprentice.
  files["paragraphs/10.qf"] = "<R %0 2> <R %3 256> Story ten";
  PagesReader reader(SavedAt(10), files);
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdInformation);
  EXPECT_EQ(reader.Page(), Lines({kInventoryHeader, "text \"You are : \"", "button 0 \"apprentice\"", "break",
                                  "text \"You have the following items\""}));
}

TEST(InventoryPage, AnItemsButtonShowsItsDescriptionAside) {
  struct {
    const char* caption;
    const char* description;
    int paragraph;
  } const cases[] = {{"Lantern", "The lantern burns blue.", 20}, {"mage", "You are the master's apprentice.", 21}};
  for (const auto& c : cases) {
    PagesReader reader(SavedAt(10), kEmptySixAndSeven);
    ASSERT_TRUE(reader.Open());
    reader.Command(CmdInformation);
    // Rows are found by caption, since a button's row depends on what is possessed.
    const int row = reader.ButtonRow(c.caption);
    ASSERT_GE(row, 0) << c.caption;
    // A button click arrives as kHotwordIdBase plus its row.
    reader.Command(display::kHotwordIdBase + row);
    EXPECT_EQ(reader.Page(),
              Lines({"paragraph " + std::to_string(c.paragraph) +
                         " mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
                     "text \"" + std::string(c.description) + " \""}))
        << c.caption;
    // Leaving for the description clears the inventory flag.
    EXPECT_FALSE(reader.navigation().inventoryShown());
  }
}

TEST(InventoryPage, AnIdOfNoEntryDoesNothingAndTakesThePage) {
  PagesReader reader(SavedAt(10), kEmptySixAndSeven);
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdInformation);
  const std::string inventory = reader.Page();
  // Row 50 has no button, yet the click still takes the page's one action.
  reader.Command(display::kHotwordIdBase + 50);
  EXPECT_EQ(reader.Page(), inventory);
  // The Lantern button, which works on a fresh page, now does nothing.
  reader.Command(display::kHotwordIdBase + reader.ButtonRow("Lantern"));
  EXPECT_EQ(reader.Page(), inventory) << "one click per page, taken or not";
}

TEST(IntroductionPage, HintsShowsItWithTheFamilyWordsThirdLetterInBold) {
  PagesReader reader(SavedAt(10), kEmptySixAndSeven);
  ASSERT_TRUE(reader.Open());
  // With paragraph 7 empty, Hints composes the introduction page: each family word shows its third
  // letter as a separate bold run, and the last line takes the support field from the header.
  reader.Command(CmdHints);
  EXPECT_EQ(
      reader.Page(),
      Lines({"paragraph 7 mode aside returnParagraph 10 shellPage 0 toolbar Rtrn:on Prev:off Next:off",
             "align left",
             "text \"The idea of an qu\"",
             "bold on",
             "text \"i\"",
             "bold off",
             "text \"llfold  is that you decide how the story ends by the choices you make along the way.  You can "
             "run the story as many times as you like to try out different scenarios.\"",
             "paragraph break",
             "text \"You interact with the qu\"",
             "bold on",
             "text \"i\"",
             "bold off",
             "text \"llfold by using your stylus to select boxes on the screen containing a word (or words) or by "
             "pressing arrows in the icon bar at the bottom of the screen.  To understand what these arrows mean, "
             "tap the help icon '?' in the bottom left hand corner of your screen.\"",
             "paragraph break",
             "text \"You may also collect items during the story which you can check any time by selecting "
             "inventory from the menu or the 'i' on the icon bar.  The inventory page lists all your items and "
             "tells you their status where they have one.  If you select an item from the list you will see "
             "further details about the item and you may be able to make changes.  This can be an important way "
             "of finding  clues to help you along, so remember to keep checking the inventory.\"",
             "paragraph break",
             "text \"Some qu\"",
             "bold on",
             "text \"i\"",
             "bold off",
             "text \"llfolds may contain a random element at some points.  This means that even when you make "
             "identical choices the story may not go exactly the same way each time - just to make it more "
             "exciting for you!\"",
             "paragraph break",
             "text \"If you get totally stuck, you can always e-mail us at  help@example.net\"",
             "paragraph break"}));
}

}  // namespace
}  // namespace qf::shell
