#pragma once
// One page as the reader holds it, on the fake platform: a display list, its control
// tables, the layout and the controls, with the shell's rebuild and paint steps.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "display/page.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

namespace qf::test {

// Picture numbers of the fixture book: 0 -> 700 (50 x 50), 1 -> 701 (83 x 90), and
// 2 -> 799, a resource the program does not have; 3..9 -> 703..709 take their sizes
// from the test (OwnLinePicture).
inline constexpr int kPicture50 = 0, kPictureGem = 1, kPictureMissing = 2;
inline constexpr int kMissingResource = 799;

class PageHarness {
  int passes_ = 0;

public:
  explicit PageHarness(int clientWidth = 300, int clientHeight = 400)
      : book(PictureBook()), page(*book, reporter, {fake, fake, fake}), list(page.list()), tables(page.tables()),
        controls(&page.controls()) {
    fake.SetBitmap(700, {50, 50});
    fake.SetBitmap(701, {83, 90});
    Resize(clientWidth, clientHeight);
    fake.onPaint = [this] { passes_ = page.Paint(fake); };
    page.controls().SetInitialClientRect(fake.clientRect);
  }

  // The window's client area as the shell's sizing leaves it: the toolbar takes the
  // bottom 25 pixels, and 43 pixels less than the client height is visible at once.
  void Resize(int width, int height) {
    fake.clientRect = {0, 0, width, height};
    page.layout().SetFrame({0, 0, width, height - 25}, height - 43);
  }

  // The start of a page build: the old page's controls go, metrics are read, the list
  // is emptied; the new page starts at its top.
  void Rebuild() {
    page.BeginRebuild();
    page.layout().ToTop();
  }

  // A picture on a line of its own, of that size.
  void OwnLinePicture(platform::Size size) {
    int slot = 3;
    while (slot < 9 && fake.bitmapSizes.count(700 + slot) && !(fake.bitmapSizes[700 + slot] == size)) ++slot;
    fake.SetBitmap(700 + slot, size);
    list.AppendPicture(*book, slot, false);
  }
  // A picture in the running line: a bitmap resource of that size.
  void InLinePicture(int resourceId, platform::Size size) {
    fake.SetBitmap(resourceId, size);
    list.AppendPictureResource(resourceId);
  }

  // One paint request of the window; returns how many passes it took, placing and
  // drawing. `drawnPasses` is how many of them drew, each on an erased window.
  int Paint() {
    const int before = fake.paints;
    passes_ = 0;
    fake.Paint();
    drawnPasses = fake.paints - before;
    return passes_;
  }
  int drawnPasses = 0;

  // Picture numbers 0..9 as listed above.
  static std::unique_ptr<book::Book> PictureBook() {
    std::string pictures = "0 700 50 50\n1 701 83 90\n2 799 10 10\n";
    for (int n = 3; n <= 9; ++n) pictures += std::to_string(n) + " " + std::to_string(700 + n) + " 1 1\n";
    auto compiled = CompileFixture({{"pictures.txt", pictures}});
    if (!compiled) ADD_FAILURE() << "the picture fixture does not compile";
    return compiled;
  }

  FakePlatform fake;
  RecordingReporter reporter;
  std::unique_ptr<book::Book> book;
  display::Page page;
  display::DisplayList& list;
  const display::ControlTables& tables;
  display::PageControls* controls;
};

}  // namespace qf::test

namespace qf::test {

// One draw call as a line: `text "Hi " 24,0..276,16` with " centre", " right", " top"
// and " bold" added when they apply; `invert L,T..R,B`; `bitmap ID X,Y`.
inline std::string Describe(const FakePlatform::Draw& draw) {
  const auto corners = [](const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + ".." + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  switch (draw.kind) {
    case FakePlatform::DrawKind::Invert: return "invert " + corners(draw.rect);
    case FakePlatform::DrawKind::Bitmap:
      return "bitmap " + std::to_string(draw.resourceId) + " " + std::to_string(draw.rect.left) + "," +
             std::to_string(draw.rect.top);
    case FakePlatform::DrawKind::Text: break;
  }
  std::string line = "text \"" + draw.text + "\" " + corners(draw.rect);
  if (draw.horizontal == platform::HorizontalAlign::Centre) line += " centre";
  if (draw.horizontal == platform::HorizontalAlign::Right) line += " right";
  if (draw.vertical == platform::VerticalAlign::Top) line += " top";
  if (draw.font == platform::PageFont::Bold) line += " bold";
  return line;
}

// Names a parameterised case after its `name` field.
template <typename Case>
std::string ParamName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

inline std::vector<std::string> Describe(const std::vector<FakePlatform::Draw>& draws) {
  std::vector<std::string> lines;
  for (const auto& draw : draws) lines.push_back(Describe(draw));
  return lines;
}

}  // namespace qf::test
