/*
 * Builds the shell's own pages (splashes, about, toolbar help, info, sound, inventory and
 * introduction) into the shared page's display list and controls. BuildShellPage picks the page
 * navigation names and then sets which shell page, if any, comes next. The splash pages chain,
 * presents to title to about, each one starting the splash timer whose tick makes the reader
 * rebuild. The sound page keeps its check box index for the reader to read back. The inventory
 * page records a control id per variable, so that InventoryClick can map a click back to its
 * variable.
 */
#include "shell/shell_pages.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "book/state_block.h"
#include "book/variables.h"
#include "shell/ids.h"

namespace qf::shell {
namespace {

constexpr const char* kVersion = "1.0";
constexpr std::string_view kSoundCaption = "Sound";

}  // namespace

// Every case resets navigation's shell page, so the next rebuild shows the chained page or the
// paragraph.
void ShellPages::BuildShellPage() {
  switch (navigation_.shellPage()) {
    case shell::AboutPage:
      AboutPage();
      // From the about page, next leads to paragraph 1 and previous back to the title splash.
      navigation_.SetNextParagraph(1);
      navigation_.SetPrevPage(shell::TitleSplash);
      page_.controls().AddButton("INSTRUCTIONS", CmdInstructions);
      navigation_.SetShellPage(NoShellPage);
      break;
    case shell::TitleSplash:
      TitleSplash();
      navigation_.SetShellPage(shell::AboutPage);
      // The timer's tick rebuilds the page, which then shows the about page set just above.
      window_.StartTimer(kSplashTimer, kSplashMilliseconds);
      break;
    case shell::PresentsSplash:
      PresentsSplash();
      navigation_.SetShellPage(shell::TitleSplash);
      // As with the title, the tick shows the page set here: the title splash.
      window_.StartTimer(kSplashTimer, kSplashMilliseconds);
      break;
    case shell::ToolbarHelpPage:
      ToolbarHelpPage();
      navigation_.SetShellPage(NoShellPage);
      break;
    case shell::InfoPage:
      InfoPage();
      navigation_.SetShellPage(NoShellPage);
      break;
    case shell::SoundPage:
      SoundPage();
      navigation_.SetShellPage(NoShellPage);
      break;
    default:  // no page of that number: the paragraph is built next time
      navigation_.SetShellPage(NoShellPage);
      break;
  }
}

void ShellPages::PresentsSplash() {
  display::DisplayList& list = page_.list();
  // Each page that changes the alignment ends by setting it back to 0.
  list.AppendAlignment(1);
  list.AppendParagraphBreak();
  list.AppendPicture(book_, book_.header().presentsPicture(), false);
  list.AppendParagraphBreak();
  list.AppendAlignment(1);
  list.AppendText("Presents");
  list.AppendLineBreak();
  list.AppendAlignment(0);
}

void ShellPages::TitleSplash() {
  display::DisplayList& list = page_.list();
  list.AppendAlignment(1);
  list.AppendPicture(book_, book_.header().titlePicture(), false);
  list.AppendLineBreak();
  list.AppendBoldOn();
  list.AppendText(book_.header().bookTitle());
  list.AppendBoldOff();
  list.AppendLineBreak();
  list.AppendAlignment(0);
}

void ShellPages::AboutPage() {
  display::DisplayList& list = page_.list();
  const book::BookHeader header = book_.header();
  list.AppendAlignment(1);
  list.AppendBoldOn();
  list.AppendText(header.bookTitle());
  list.AppendLineBreak();
  list.AppendText(kVersion);
  list.AppendBoldOff();
  list.AppendLineBreak();
  list.AppendAlignment(0);
  // Each label is followed by its header value on a line of its own.
  const std::pair<const char*, std::string_view> lines[] = {{" author: ", header.author()},
                                                           {" contact: ", header.contactAddress()},
                                                           {" support: ", header.supportAddress()},
                                                           {"copyright: ", header.rightsLine()}};
  for (const auto& [label, value] : lines) {
    list.AppendText(label);
    list.AppendText(value);
    list.AppendLineBreak();
  }
  list.AppendText(header.blurb());
  list.AppendLineBreak();
}

// Fixed text with picture resources placed before the line each one goes with.
void ShellPages::ToolbarHelpPage() {
  display::DisplayList& list = page_.list();
  list.AppendText("The buttons below the Horizontal line ");
  list.AppendText("at the bottom of the screen have the ");
  list.AppendText("following actions. ");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendPictureResource(1112);
  list.AppendText("Displays this screen");
  list.AppendLineBreak();
  list.AppendPictureResource(1107);
  list.AppendText("Goes to the RESTART screen. ");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendText("The RESTART screen enables the ");
  list.AppendText("reader to go back to an earlier ");
  list.AppendText("screen. ");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendPictureResource(1108);
  list.AppendText("Goes to the Information Screen.");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendPictureResource(1110);
  list.AppendText("Goes to the previous Screen.");
  list.AppendLineBreak();
  list.AppendPictureResource(1111);
  list.AppendText("Goes to the next Screen.");
  list.AppendLineBreak();
  list.AppendPictureResource(1109);
  list.AppendText("Returns to the screen in the ");
  list.AppendText("main section.");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendText("The above three buttons only appear if ");
  list.AppendText("the function is available.");
  list.AppendLineBreak();
  list.AppendLineBreak();
  list.AppendText("Further information can be found on ");
  list.AppendText("the hints page selected from the menu.");
}

void ShellPages::InfoPage() {
  display::DisplayList& list = page_.list();
  const book::BookHeader header = book_.header();
  list.AppendAlignment(1);
  list.AppendPicture(book_, header.presentsPicture(), false);
  list.AppendLineBreak();
  list.AppendBoldOn();
  list.AppendText(header.webSite());
  list.AppendLineBreak();
  list.AppendText(kVersion);
  list.AppendBoldOff();
  list.AppendLineBreak();
  list.AppendAlignment(0);
  list.AppendLineBreak();
  list.AppendText("For more information (FAQs) please visit our web site. ");
  list.AppendText("If you have a query about \"");
  list.AppendText(header.bookTitle());
  list.AppendText("\" email ");
  list.AppendText(header.supportAddress());
  list.AppendText(" giving the title and the following alphanumerical code");
  // Three line breaks set the code line apart.
  for (int k = 0; k < 3; ++k) list.AppendLineBreak();

  // The buffer is reused for both numbers written below.
  char number[16];
  list.AppendText("A ");
  list.AppendText("2.9.4");
  list.AppendText("; B ");
  // The state block's marker value, in decimal.
  std::snprintf(number, sizeof number, "%d", int(book::StateBlock::kMarkerValue));
  list.AppendText(number);
  list.AppendText("; C ");
  list.AppendText("3.56");
  list.AppendText("; O ");
  const platform::VersionPair version = system_.SystemVersion();
  std::snprintf(number, sizeof number, "%d.%d", version.major, version.minor);
  list.AppendText(number);
  list.AppendText("; P ");
  list.AppendText("1.11");
  // Building this page already leaves story mode, as CmdAbout does again afterwards.
  navigation_.SetStoryMode(false);
}

// The check box is drawn in the page's own face, as the page's buttons are, so it is
// measured as they are: its caption in the light face, with the margin a button has, and
// before it room for the box, a square as tall as the caption.
platform::Size ShellPages::SoundCheckBoxSize() {
  platform::Canvas& measure = window_.MeasuringCanvas();
  measure.SelectFont(platform::PageFont::Light);
  const platform::Size extent = measure.TextExtent(kSoundCaption);
  // With a caption 30 wide and 14 high, 3 × 5 = 15 loses to 30, giving 14 + 30 + 12 = 56 by 14 + 4
  // = 18.
  return {extent.height + std::max(extent.width, 3 * int(kSoundCaption.size())) + 12, extent.height + 4};
}

void ShellPages::SoundPage() {
  display::DisplayList& list = page_.list();
  for (int k = 0; k < 3; ++k) list.AppendLineBreak();
  list.AppendAlignment(1);
  // Starts checked or not from the reading's sound setting; a negative index means the box could
  // not be made.
  soundCheckBox_ = page_.controls().AddCheckBox(kSoundCaption, CmdSoundCheck, SoundCheckBoxSize(), reading_.soundOn());
  // Without its check box the page is not composed further (the window is closing).
  if (soundCheckBox_ < 0) return;
  for (int k = 0; k < 6; ++k) list.AppendLineBreak();
  page_.controls().AddButton("Ok", CmdSoundOk);
  list.AppendLineBreak();
  list.AppendAlignment(0);
  // Marked only once the box and Ok button exist, so StoreSoundSetting reads a box that is there.
  navigation_.MarkSoundPageShown();
}

void ShellPages::InventoryPage() {
  display::DisplayList& list = page_.list();
  // -1 marks every variable without a button on this page.
  inventoryIds_.fill(-1);
  int character = -1;
  // Every variable named "Character" gets a "You are" line. The last one found is remembered so
  // the item list skips it.
  for (int k = 0; k < book_.variableCount(); ++k) {
    if (book::VariableName(book_, k) != "Character") continue;
    list.AppendText("You are : ");
    // Only a text variable has a value that reads as text.
    const std::string_view value =
        book::Kind(book_, k) == book::VarText ? book::ValueText(reading_, k) : std::string_view();
    inventoryIds_[size_t(k)] = int16_t(page_.controls().AddHotwordButton(value));
    list.AppendLineBreak();
    character = k;
  }
  list.AppendText("You have the following items");
  for (int k = 0; k < book_.variableCount(); ++k) {
    // Only items whose possessed byte is exactly 1 are listed.
    if (k == character || book::PossessedByte(reading_, k) != 1) continue;
    list.AppendLineBreak();
    inventoryIds_[size_t(k)] = int16_t(page_.controls().AddHotwordButton(book::VariableName(book_, k)));
    if (book::Kind(book_, k) == book::VarText) {
      list.AppendText(" : ");
      list.AppendText(book::ValueText(reading_, k));
    }
  }
}

void ShellPages::InventoryClick(int controlId) {
  for (int k = 0; k < book_.variableCount(); ++k) {
    // The first variable whose recorded id matches the click goes aside to that variable's
    // description reference plus one.
    if (inventoryIds_[size_t(k)] != controlId) continue;
    navigation_.GoAside(int16_t(book::DescriptionRef(book_, k) + 1));
    return;
  }
}

// "quillfold" with its third letter in bold, and one blank.
void ShellPages::FamilyWord(bool plural) {
  display::DisplayList& list = page_.list();
  list.AppendText("qu");
  list.AppendBoldOn();
  list.AppendText("i");
  list.AppendBoldOff();
  list.AppendText(plural ? "llfolds " : "llfold ");
}

void ShellPages::IntroductionPage() {
  display::DisplayList& list = page_.list();
  list.AppendAlignment(0);
  list.AppendText("The idea of an ");
  // FamilyWord ends with a blank, so the text after it needs no leading space.
  FamilyWord(false);
  list.AppendText(
      " is that you decide how the story ends by the choices you make along the way.  You can run the story as "
      "many times as you like to try out different scenarios.");
  list.AppendParagraphBreak();
  list.AppendText("You interact with the ");
  FamilyWord(false);
  list.AppendText(
      "by using your stylus to select boxes on the screen containing a word (or words) or by pressing arrows in "
      "the icon bar at the bottom of the screen.  ");
  list.AppendText(
      "To understand what these arrows mean, tap the help icon '?' in the bottom left hand corner of your screen.");
  list.AppendParagraphBreak();
  list.AppendText(
      "You may also collect items during the story which you can check any time by selecting inventory from the "
      "menu or the 'i' on the icon bar.  The inventory page lists all your items and tells you their status where "
      "they have one.  If you select an item from the list you will see further details about the item and you "
      "may be able to make changes.  This can be an important way of finding  clues to help you along, so "
      "remember to keep checking the inventory.");
  list.AppendParagraphBreak();
  list.AppendText("Some ");
  // The plural form, which also ends with a blank.
  FamilyWord(true);
  list.AppendText(
      "may contain a random element at some points.  This means that even when you make identical choices the "
      "story may not go exactly the same way each time - just to make it more exciting for you!");
  list.AppendParagraphBreak();
  list.AppendText("If you get totally stuck, you can always e-mail us at  ");
  // The book's support address closes the page.
  list.AppendText(book_.header().supportAddress());
  list.AppendParagraphBreak();
}

}  // namespace qf::shell
