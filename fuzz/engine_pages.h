#pragma once
// Pages of a book built by the engine alone on the headless platform, as the reader builds
// a paragraph: scanned into a real page, laid out and painted. A hotword's move is only
// noted, for the target to build the page it leads to.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "book/random.h"
#include "book/reading.h"
#include "book/reporter.h"
#include "display/page.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "resources/bitmap_catalog.h"
#include "script/script_engine.h"
#include "script/script_navigator.h"

namespace qf::fuzz {

class LastVisit : public script::ScriptNavigator {
public:
  void GoToParagraph(int16_t paragraph, book::GotoMode) override { visited = paragraph; }
  void SetNextParagraph(int16_t) override {}
  void SetPrevParagraph(int16_t) override {}
  int16_t visited = 0;
};

struct EnginePages {
  // The variables take every kind of value, or those of `values`, a reading of the same
  // book that has them already.
  EnginePages(const book::Book& book, book::Reporter& reporter, const book::Reading* values = nullptr)
      : reading(book), random(platform), page(book, reporter, {platform, platform, platform}),
        engine(reading, page.build(), navigator, random, platform) {
    platform.bitmapLookup = [](int id) -> std::optional<platform::Size> {
      const auto size = resources::BitmapSize(id);
      if (!size) return std::nullopt;
      return platform::Size{size->first, size->second};
    };
    page.controls().SetInitialClientRect(platform.clientRect);
    page.layout().SetFrame({0, 0, 300, 375}, 357);
    if (values) {
      reading.TakeFrom(*values);
    } else {
      GiveEveryVariableAValue(reading);
    }
  }

  void Build(std::string_view text) {
    page.BeginRebuild();
    engine.BeginPage();
    page.layout().ToTop();
    engine.ScanParagraph(text);
    page.Paint(platform);
  }

  // Uses the hotword in `row` of the page: a button is pressed; an edit box is given its
  // first answer, or `typed` when `ownText` (at most what a box hands on). Returns the
  // paragraph it moved to, or 0.
  int16_t Use(int row, bool ownText, std::string_view typed) {
    const script::Hotword& chosen = engine.hotwords()[row];
    std::array<char, script::Hotword::kAnswerSize> entered{};
    const std::string_view text = ownText ? typed : script::AnswerText(chosen.answer1);
    text.substr(0, text.find('\0')).copy(entered.data(), entered.size() - 1);
    navigator.visited = 0;
    engine.RunHotword(chosen.controlId, std::string_view(entered.data()));
    return navigator.visited;
  }

  // Once the next page has begun: nothing of the pages built lives on, and the platform
  // saw no misuse.
  void CheckLeftClean() {
    page.BeginRebuild();
    if (!platform.faults.empty()) Fail("the platform saw misuse", platform.faults.front());
    if (platform.LiveControls() != 0) Fail("controls outlive their page");
    if (!platform.liveBitmaps.empty()) Fail("bitmaps outlive their page");
  }

  platform::HeadlessPlatform platform;
  book::Reading reading;
  book::Random random;
  LastVisit navigator;
  display::Page page;
  script::ScriptEngine engine;
};

}  // namespace qf::fuzz
