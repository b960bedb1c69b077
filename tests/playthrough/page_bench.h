#pragma once
// A paragraph of the embedded book built as the reader builds it (its text assembled and
// scanned by the script engine into a page) with no window to lay it out in: a build
// takes microseconds, so a check can run a page over every case there is.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "book/random.h"
#include "book/reading.h"
#include "book/reporter.h"
#include "display/display_list.h"
#include "display/hotword_controls.h"
#include "platform/platform.h"
#include "script/script_engine.h"
#include "script/script_navigator.h"

namespace qf::playthrough {

class PageBench : private book::Reporter,
                  private display::HotwordControls,
                  private script::ScriptNavigator,
                  private platform::Clock,
                  private platform::SoundPlayer {
public:
  PageBench();

  void Set(int variable, int value);
  int Value(int variable) const;
  void Seed(uint32_t seed) { random_.Seed(seed); }
  void Build(int paragraph);

  // The page last built: its buttons' captions by row (a picture button has none), and
  // the messages its build reported.
  int buttons() const { return buttons_; }
  std::string_view Caption(int row) const;
  int messages() const { return messages_; }
  // The pictures it shows, by bitmap resource, in reading order.
  std::vector<int> Pictures() const;
  // The words of its texts, run together.
  std::string Text() const;
  // What the button in `row` does; null for none.
  const script::Hotword* HotwordOf(int row) const;
  // The paragraph the button in `row` leads to, or 0.
  int Target(int row) const { return HotwordOf(row) ? HotwordOf(row)->target + 1 : 0; }
  // The paragraph the toolbar's Next leads to, or 0.
  int next() const { return next_; }
  book::Reading& reading() { return reading_; }

private:
  void Report(std::string_view) override { ++messages_; }
  int AddHotwordButton(std::string_view caption) override;
  int AddHotwordPictureButton(int) override;
  int AddEditBox(int) override { return 0; }
  void GoToParagraph(int16_t, book::GotoMode) override {}
  void SetNextParagraph(int16_t reference) override { next_ = reference + 1; }
  void SetPrevParagraph(int16_t) override {}
  uint32_t Milliseconds() override { return 0; }
  void Play(std::string_view) override {}
  void Stop() override {}

  static constexpr int kRows = 8;
  static constexpr int kCaption = 32;

  book::Reading reading_;
  display::DisplayList list_;
  book::Random random_;
  script::ScriptEngine engine_;
  std::map<int, std::string> texts_;
  std::array<std::array<char, kCaption>, kRows> captions_{};
  std::array<int, kRows> captionLengths_{};
  int buttons_ = 0;
  int messages_ = 0;
  int next_ = 0;
};

}  // namespace qf::playthrough
