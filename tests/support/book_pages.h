#pragma once
// A book's paragraphs built and laid out one after the other on the headless platform,
// with the steps of the reader's page rebuild and nothing around them: the old page
// thrown away, the paragraph's text assembled, scanned with its commands run, and the
// page painted. No window, no navigation: what the page build itself costs, for the
// benchmarks and for counting what it allocates.
#include <cstdint>
#include <optional>
#include <string_view>

#include "book/book.h"
#include "book/paragraph_text.h"
#include "book/random.h"
#include "book/reading.h"
#include "book/reporter.h"
#include "display/page.h"
#include "platform/headless/headless_platform.h"
#include "resources/bitmap_catalog.h"
#include "script/script_engine.h"
#include "script/script_navigator.h"
#include "shell/toolbar.h"
#include "shell/window_size.h"

namespace qf::test {

class BookPages : private script::ScriptNavigator, private book::Reporter {
public:
  // The window the reader plans on a screen `screenHeight` pixels high, with the
  // program's artwork sizes.
  BookPages(const book::Book& book, platform::HeadlessPlatform& platform, int screenHeight = 1080)
      : book_(book),
        platform_(platform),
        reading_(book),
        random_(platform),
        page_(book, *this, {platform, platform, platform}),
        engine_(reading_, page_.build(), *this, random_, platform) {
    platform_.bitmapLookup = [](int id) -> std::optional<platform::Size> {
      const auto size = resources::BitmapSize(id);
      if (!size) return std::nullopt;
      return platform::Size{size->first, size->second};
    };
    const platform::Size window = shell::MainWindowSize(screenHeight);
    platform_.clientRect = {0, 0, window.width, window.height};
    page_.controls().SetInitialClientRect(platform_.clientRect);
    page_.layout().SetFrame({0, 0, window.width, window.height - shell::kToolbarHeight},
                   window.height - shell::kPageHeightLoss);
  }
  BookPages(const BookPages&) = delete;
  BookPages& operator=(const BookPages&) = delete;

  // One page turn to `paragraph`; returns the length of its text.
  int Build(int paragraph) {
    const int length = Compose(paragraph);
    platform_.ErasePage();
    page_.Paint(platform_);
    return length;
  }
  // The page painted again, as the window asks when it was covered.
  void Repaint() {
    platform_.ErasePage();
    page_.Paint(platform_);
  }
  // The page built but not laid out or painted.
  int Compose(int paragraph) {
    page_.BeginRebuild();
    page_.layout().ToTop();
    book::AssembleParagraphText(book_, paragraph, text_, *this);
    engine_.ScanParagraph(text_.view());
    return text_.length();
  }
  // Throws the last page away, controls and all.
  void Clear() { page_.BeginRebuild(); }

  book::Reading& reading() { return reading_; }
  const display::Page& page() const { return page_; }
  std::string_view text() const { return text_.view(); }
  int reports() const { return reports_; }

private:
  // The build never leaves the page; the toolbar's links are not looked at.
  void GoToParagraph(int16_t, book::GotoMode) override {}
  void SetNextParagraph(int16_t) override {}
  void SetPrevParagraph(int16_t) override {}
  // A limit met is counted, not shown.
  void Report(std::string_view) override { ++reports_; }

  const book::Book& book_;
  platform::HeadlessPlatform& platform_;
  book::Reading reading_;
  book::Random random_;
  display::Page page_;
  script::ScriptEngine engine_;
  book::ParagraphTextBuffer text_;
  int reports_ = 0;
};

}  // namespace qf::test
