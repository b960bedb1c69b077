// Building and laying out a page allocates nothing: every paragraph of the embedded book
// is built on the headless platform with operator new counting. The headless platform's
// own record of what it was asked to draw and create is test machinery, so its recording
// calls run uncounted; everything else (book, script, display, and the platform's
// measuring and bitmap sizes) is counted.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/variables.h"
#include "tests/shell/allocations/allocation_counter.h"
#include "tests/support/book_pages.h"
#include "tests/support/book_variables.h"

namespace qf::test {
namespace {

// Wraps each platform call that records drawing, controls, bitmaps, messages or sound in an
// UncountedScope, so growth of the platform's records is not charged to the page build. Calls that
// are not overridden here stay counted. Each scope lasts until the base call returns.
class UncountedRecording : public platform::HeadlessPlatform {
public:
  void DrawTextLine(const platform::Rect& band, std::string_view text, platform::HorizontalAlign horizontal,
                    platform::VerticalAlign vertical) override {
    UncountedScope uncounted;
    HeadlessPlatform::DrawTextLine(band, text, horizontal, vertical);
  }
  void InvertRect(const platform::Rect& area) override {
    UncountedScope uncounted;
    HeadlessPlatform::InvertRect(area);
  }
  void DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) override {
    UncountedScope uncounted;
    HeadlessPlatform::DrawBitmap(bitmap, at);
  }
  platform::BitmapHandle LoadBitmap(int resourceId) override {
    UncountedScope uncounted;
    return HeadlessPlatform::LoadBitmap(resourceId);
  }
  void FreeBitmap(platform::BitmapHandle bitmap) override {
    UncountedScope uncounted;
    HeadlessPlatform::FreeBitmap(bitmap);
  }
  platform::ControlHandle CreateEditBox(int id, const platform::Rect& at, int limit) override {
    UncountedScope uncounted;
    return HeadlessPlatform::CreateEditBox(id, at, limit);
  }
  platform::ControlHandle CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                       std::string_view caption) override {
    UncountedScope uncounted;
    return HeadlessPlatform::CreateButton(style, id, at, caption);
  }
  void ShowMessage(std::string_view text, std::string_view caption) override {
    UncountedScope uncounted;
    HeadlessPlatform::ShowMessage(text, caption);
  }
  void Play(std::string_view name) override {
    UncountedScope uncounted;
    HeadlessPlatform::Play(name);
  }
  void Stop() override {
    UncountedScope uncounted;
    HeadlessPlatform::Stop();
  }
};

// before is made ahead of the region and skipped inside an UncountedScope. Only counted's int and
// the 100-character string's heap buffer are counted, giving 2, with the int's size first.
TEST(AllocationCounter, CountsOnlyInsideTheRegionAndOutsideUncountedScopes) {
  auto before = std::make_unique<int>(1);
  CountedRegion region;
  auto counted = std::make_unique<int>(2);
  std::string longText(100, 'x');
  {
    UncountedScope uncounted;
    auto skipped = std::make_unique<int>(3);
  }
  EXPECT_EQ(region.allocations(), 2);
  EXPECT_EQ(region.firstSize(), sizeof(int));
}


// A starting state for the sweep: a test name, and an optional function that sets up the reading
// before any page is built. Null means the reading as the book opens.
struct ReadingCase {
  const char* name;
  void (*prepare)(book::Reading&);
};
void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class EveryPage : public testing::TestWithParam<ReadingCase> {};

TEST_P(EveryPage, IsBuiltAndLaidOutWithoutAllocating) {
  // The book is loaded before any region exists, so reading the embedded file may allocate.
  const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  ASSERT_TRUE(book);
  UncountedRecording platform;
  BookPages pages(*book, platform);
  if (GetParam().prepare) GetParam().prepare(pages.reading());

  std::vector<std::pair<int, long>> allocating;  // paragraph, allocations
  long textBytes = 0, pagesBuilt = 0, controlsMade = 0, drawsMade = 0;
  // Numbers 1 to 250 are tried and those the book lacks are skipped. Each existing paragraph is
  // built in a region of its own, so a failure names that paragraph, its count and the size of its
  // first allocation.
  for (int p = 1; p <= 250; ++p) {
    if (!book->paragraphs().Exists(p)) continue;
    // Controls accumulate on the platform across pages, so this page's share is the difference
    // from the size before the build.
    const size_t controlsBefore = platform.controls.size();
    long allocations = 0;
    size_t firstSize = 0;
    {
      CountedRegion region;
      textBytes += pages.Build(p);
      allocations = region.allocations();
      firstSize = region.firstSize();
    }
    if (allocations) allocating.emplace_back(p, allocations);
    if (allocations) ADD_FAILURE() << "paragraph " << p << ": " << allocations << " allocations, the first of "
                                   << firstSize << " bytes";
    ++pagesBuilt;
    controlsMade += long(platform.controls.size() - controlsBefore);
    drawsMade += long(platform.draws.size());
  }
  EXPECT_TRUE(allocating.empty());
  // The sweep did the real work: the whole book, its controls, its drawing.
  EXPECT_GE(pagesBuilt, 240);
  EXPECT_GT(textBytes, 150000);
  EXPECT_GT(controlsMade, 100);
  EXPECT_GT(drawsMade, 1000);
  // The streamed message is evaluated only when the check fails, so front() is reached only when
  // faults is non-empty.
  EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
}

// Each instantiation is named after its case, e.g.
// Readings/EveryPage.IsBuiltAndLaidOutWithoutAllocating/AsTheBookStarts.
INSTANTIATE_TEST_SUITE_P(Readings, EveryPage,
                         testing::Values(ReadingCase{"AsTheBookStarts", nullptr},
                                         ReadingCase{"DeepInTheLastChallenge", DeepInTheLastChallenge}),
                         [](const testing::TestParamInfo<ReadingCase>& param) { return param.param.name; });

}  // namespace
}  // namespace qf::test
