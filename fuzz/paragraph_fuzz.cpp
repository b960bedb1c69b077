// A paragraph text of any bytes (cut to 5,567 characters and NUL-terminated, as the
// assembly buffer holds it) scanned against the embedded book's variables into a real
// page on the headless platform, laid out and painted; then one of its hotwords runs,
// and the paragraph it leads to is built the same way. Every control and bitmap the
// pages made must be gone once the next page starts, and the platform must have seen
// no misuse.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "book/paragraph_text.h"
#include "book/random.h"
#include "display/page.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "resources/bitmap_catalog.h"
#include "script/script_engine.h"
#include "script/script_navigator.h"

namespace {

using qf::platform::HeadlessPlatform;

class LastVisit : public qf::script::ScriptNavigator {
public:
  void GoToParagraph(int16_t paragraph, qf::book::GotoMode) override { visited = paragraph; }
  void SetNextParagraph(int16_t) override {}
  void SetPrevParagraph(int16_t) override {}
  int16_t visited = 0;
};

struct Pages {
  explicit Pages(const qf::book::Book& book)
      : reading(book), random(platform), page(book, reporter, {platform, platform, platform}),
        engine(reading, page.build(), navigator, random, platform) {
    platform.bitmapLookup = [](int id) -> std::optional<qf::platform::Size> {
      const auto size = qf::resources::BitmapSize(id);
      if (!size) return std::nullopt;
      return qf::platform::Size{size->first, size->second};
    };
    page.controls().SetInitialClientRect(platform.clientRect);
    page.layout().SetFrame({0, 0, 300, 375}, 357);
    qf::fuzz::GiveEveryVariableAValue(reading);
  }

  void Build(std::string_view text) {
    page.BeginRebuild();
    page.layout().ToTop();
    engine.ScanParagraph(text);
    page.Paint(platform);
  }

  HeadlessPlatform platform;
  qf::fuzz::CountingReporter reporter;
  qf::book::Reading reading;
  qf::book::Random random;
  LastVisit navigator;
  qf::display::Page page;
  qf::script::ScriptEngine engine;
};

// The hotword to use and what is typed for it, chosen by the input so that the fuzzer
// can steer: by its length among the page's hotwords; for an edit box, its first answer
// when the length is even, else the input's last characters.
void RunOneHotword(Pages& pages, std::string_view input) {
  const qf::script::HotwordTable& hotwords = pages.engine.hotwords();
  if (hotwords.count() == 0) return;
  const qf::script::Hotword& chosen = hotwords[int(input.size() % size_t(hotwords.count()))];
  const std::string_view tail = input.substr(input.size() - std::min<size_t>(input.size(), 19));
  const std::string_view typed = input.size() % 2 == 0 ? qf::script::AnswerText(chosen.answer1) : tail;
  std::array<char, 20> entered{};
  typed.substr(0, typed.find('\0')).copy(entered.data(), entered.size() - 1);
  pages.engine.RunHotword(chosen.controlId, std::string_view(entered.data()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qf::book::Book& book = qf::fuzz::EmbeddedBook();
  // Built afresh for every input in one place, so its large tables are not mapped anew.
  static std::optional<Pages> place;
  Pages* const pages = &place.emplace(book);

  std::array<char, qf::book::ParagraphTextBuffer::kCapacity> text{};
  const size_t length = std::min(size, text.size() - 1);
  std::memcpy(text.data(), data, length);
  const std::string_view paragraph(text.data(), length);
  pages->Build(paragraph);

  RunOneHotword(*pages, paragraph);
  if (book.paragraphs().Exists(pages->navigator.visited)) {
    qf::book::ParagraphTextBuffer next;
    qf::book::AssembleParagraphText(book, pages->navigator.visited, next, pages->reporter);
    pages->Build(next.view());
  }

  pages->page.BeginRebuild();
  HeadlessPlatform& platform = pages->platform;
  if (!platform.faults.empty()) qf::fuzz::Fail("the platform saw misuse", platform.faults.front());
  if (platform.LiveControls() != 0) qf::fuzz::Fail("controls outlive their page");
  if (!platform.liveBitmaps.empty()) qf::fuzz::Fail("bitmaps outlive their page");
  return 0;
}
