/*
 * Builds the fixture book the script tests run against and the ScriptPage harness around it. The
 * book is compiled from generated variable and picture sources plus fixed restart and sound lists.
 * ScriptPage wires one reading, display, control set, navigator, generator and sound into an
 * engine. Build clears the page's outputs, scans the markup and returns Lines, which prints each
 * display row and then each reporter message as text the tests compare.
 */
#include "tests/script/script_page.h"

#include <iterator>

#include "tests/support/fixture_book.h"
#include "tools/drive/item_line.h"

namespace qf::script::test {

namespace {

// Variables the tests name, as the embedded book defines them, plus two with a floor
// to show the clamp; every other number up to 147 is a plain counter.
constexpr const char* kVariables[][2] = {
    {"0", "text \"AddEx\" \"No\" \"Yes\""},
    {"1", "text \"AddExAlt\" \"No\" \"Yes\""},
    {"2", "text \"Clairvoyance Potions\" \"no\" \"one\" \"two\" \"three\" \"four\" \"five\""},
    {"3", "number \"Counted Blue\" 6"},
    {"4", "number \"Counted Green\" 6"},
    {"5", "number \"Counted Orange\" 6"},
    {"6", "number \"Counted Purple\" 13"},
    {"7", "number \"Floor Above Range\" 6 min=10"},
    {"8", "number \"Floor\" 20 min=5"},
    {"16", "text \"Fire Gems Needed\" \"none\" \"one\" \"two\" \"three\""},
    {"18", "text \"Fireproof Salve\" \"no\" \"one\" \"two\" \"three\""},
    {"19", "number \"Fireproof Turns\" 13"},
    {"23", "number \"games\" 100"},
    {"24", "picture \"gem 1 - 3 choice\" 5 6 7"},
    {"39", "text \"gem 3 count\" \"1\" \"2\" \"3\""},
    {"41", "picture \"guess 1 - 3 choice\" 5 6 7"},
    {"97", "text \"Guess Right\" \"no\" \"one\" \"two\" \"three\" \"four\" \"five\""},
    {"98", "text \"Guess Total\" \"0\" \"1\" \"2\" \"3\" \"4\" \"5\""},
    {"140", "text \"Health\" \"dead\" \"at death's door\" \"critically burnt\" \"grievously burnt\" "
            "\"severely burnt\" \"seriously scalded\" \"seriously scalded\" \"badly scalded\" "
            "\"badly scalded\" \"badly singed\" \"badly singed\" \"burnt\" \"burnt\" \"burnt\" "
            "\"scalded\" \"scalded\" \"scalded\" \"singed\" \"singed\" \"singed\" "
            "\"slightly burnt\" \"slightly burnt\" \"slightly burnt\" \"scorched\" \"scorched\" "
            "\"uninjured\""},
    {"144", "text \"Cure Wounds Potions\" \"no\" \"one\" \"two\" \"three\""},
    {"146", "number \"Actual Total\" 301"},
    {"147", "number \"Turns\" 11"},
};

// Writes one line for each variable 0 to 147: "Counter v" with 6 by default, replaced when
// kVariables has an entry for that number; with duplicate numbers the later entry wins.
std::string VariablesSource() {
  std::string source;
  for (int v = 0; v <= 147; ++v) {
    std::string line = std::to_string(v) + " number \"Counter " + std::to_string(v) + "\" 6";
    for (const auto& entry : kVariables)
      if (std::to_string(v) == entry[0]) line = std::string(entry[0]) + " " + entry[1];
    source += line + "\n";
  }
  return source;
}

// Numbers the 25 pictures 0 to 24 in table order, each with its resource number and a size of 16
// by 16; higher numbers such as 99 stay undefined.
std::string PicturesSource() {
  static constexpr int kResources[] = {1100, 1708, 1712, 1724, 1723, 1703, 1714, 1730, 1733,
                                       1726, 1728, 1704, 1715, 1731, 1734, 1727, 1729, 1717,
                                       1720, 1718, 1719, 1716, 1713, 1722, 1707};
  std::string source;
  for (int p = 0; p < int(std::size(kResources)); ++p)
    source += std::to_string(p) + " " + std::to_string(kResources[p]) + " 16 16\n";
  return source;
}

}  // namespace

// Restart 3 carries the label "Third" that the scanner tests print.
std::unique_ptr<book::Book> ScriptFixtureBook() {
  return qf::test::CompileFixture({
      {"variables.txt", VariablesSource()},
      {"pictures.txt", PicturesSource()},
      {"restarts.txt", "0 183 \"\"\n1 191 \"\"\n2 200 \"\"\n3 209 \"Third\"\n"},
      {"sounds.txt", "0 \"chime\"\n1 -\n"},
  });
}

// reading is made from *book and engine from reading, so each must already be constructed when the
// next one is.
ScriptPage::ScriptPage()
    : book(ScriptFixtureBook()),
      reading(*book),
      engine(reading, {display, controls}, navigator, random, sound) {}

// Clears the display, controls and messages only; variables, possession and navigator visits
// survive, so tests set state before building and read visits after.
std::vector<std::string> ScriptPage::Build(std::string_view markup) {
  display.ClearDisplayList();
  controls.buttons.clear();
  controls.editBoxes.clear();
  reporter.messages.clear();
  engine.ScanParagraph(markup);
  return Lines();
}

std::vector<std::string> ScriptPage::Lines() const {
  std::vector<std::string> lines;
  // The lambdas fetch controls by row with at, which throws if a display row names a control that
  // was never added.
  const drive::PrintedControls printed{[this](int row) { return controls.buttons.at(size_t(row)); },
                                      [this](int row) { return controls.editBoxes.at(size_t(row)); }};
  for (int row = 0; row < display.count(); ++row) lines.push_back(drive::ItemLine(display[row], printed));
  // Messages follow all display rows, whatever order they arose in during the scan.
  for (const std::string& message : reporter.messages) lines.push_back("message " + drive::Quoted(message));
  return lines;
}

}  // namespace qf::script::test
