#pragma once
// A page being built by the script engine, with recording doubles for everything the
// engine reaches outside itself, and the page printed one line per item as the
// headless driver prints it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "book/random.h"
#include "book/reporter.h"
#include "book/reading.h"
#include "book/variables.h"
#include "display/display_list.h"
#include "display/hotword_controls.h"
#include "script/script_engine.h"
#include "tests/support/recording_reporter.h"
#include "tools/drive/item_line.h"
#include "script/script_navigator.h"
#include "platform/platform.h"

namespace qf::script::test {

using qf::test::RecordingReporter;

// Creates each control as the page controls do: one display item, id from its row.
class RecordingControls : public display::HotwordControls {
public:
  explicit RecordingControls(display::DisplayList& display) : display_(display) {}
  int AddHotwordButton(std::string_view caption) override {
    buttons.push_back(drive::Quoted(caption));
    return AddButtonItem();
  }
  int AddHotwordPictureButton(int pictureNumber) override {
    buttons.push_back("picture " + std::to_string(pictureNumber));
    return AddButtonItem();
  }
  int AddEditBox(int chars) override {
    const int row = int(editBoxes.size());
    editBoxes.push_back(chars);
    display_.AppendControl(display::EditBox, row);
    return 4000 + row;
  }
  std::vector<std::string> buttons;  // by row
  std::vector<int> editBoxes;        // length by row

private:
  int AddButtonItem() {
    const int row = int(buttons.size()) - 1;
    display_.AppendControl(display::Button, row);
    return 5000 + row;
  }
  display::DisplayList& display_;
};

struct Visit {
  int paragraph;
  book::GotoMode mode;
  bool operator==(const Visit&) const = default;
};

class RecordingNavigator : public ScriptNavigator {
public:
  void GoToParagraph(int16_t paragraph, book::GotoMode mode) override { visits.push_back({paragraph, mode}); }
  void SetNextParagraph(int16_t reference) override { next = reference; }
  void SetPrevParagraph(int16_t reference) override { prev = reference; }
  std::vector<Visit> visits;
  int next = -1;
  int prev = -1;
};

class RecordingSound : public platform::SoundPlayer {
public:
  void Play(std::string_view name) override { calls.push_back("play \"" + std::string(name) + "\""); }
  void Stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

class FixedTicks : public platform::Clock {
public:
  uint32_t Milliseconds() override { return 123456; }
};

// The variables, pictures and restart points the script tests use, numbered as in
// the embedded book so that the markup reads as the book's does.
std::unique_ptr<book::Book> ScriptFixtureBook();

struct ScriptPage {
  ScriptPage();

  // Sets variables by number before a scan.
  void Set(const std::vector<std::pair<int, int>>& values) {
    for (auto [v, x] : values) book::StoreVariableValue(reading, v, x);
  }
  // Empties the page as a rebuild does, scans `markup`, and returns the page's lines.
  std::vector<std::string> Build(std::string_view markup);
  std::vector<std::string> Lines() const;
  int Value(int v) const { return book::VariableValue(reading, v); }

  std::unique_ptr<book::Book> book;
  book::Reading reading;
  RecordingReporter reporter;
  display::DisplayList display{reporter};
  RecordingControls controls{display};
  RecordingNavigator navigator;
  FixedTicks ticks;
  book::Random random{ticks};
  RecordingSound sound;
  ScriptEngine engine;
};

// One markup case: variables set before the scan, the paragraph text, and the page
// lines (display items, then messages) it must give.
struct MarkupCase {
  const char* name;
  std::vector<std::pair<int, int>> values;
  std::string markup;
  std::vector<std::string> lines;
};

inline void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.markup; }
inline std::string CaseName(const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; }

class MarkupTest : public testing::TestWithParam<MarkupCase> {
protected:
  void Check() {
    page.Set(GetParam().values);
    EXPECT_EQ(page.Build(GetParam().markup), GetParam().lines);
  }
  ScriptPage page;
};

}  // namespace qf::script::test
