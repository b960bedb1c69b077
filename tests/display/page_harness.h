#pragma once
// One page as the reader holds it, on the fake platform: a display list, its control
// tables, the layout and the controls, with the shell's rebuild and paint steps.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "book/reporter.h"
#include "display/display_list.h"
#include "display/page_controls.h"
#include "display/page_layout.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fixture_book.h"

namespace qf::test {

class RecordingReporter : public book::Reporter {
public:
  void Report(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

// Picture numbers of the fixture book: 0 -> 700 (50 x 50), 1 -> 701 (83 x 90), and
// 2 -> 799, a resource the program does not have; 3..9 -> 703..709 take their sizes
// from the test (OwnLinePicture).
inline constexpr int kPicture50 = 0, kPictureGem = 1, kPictureMissing = 2;
inline constexpr int kMissingResource = 799;

class PageHarness {
public:
  explicit PageHarness(int clientWidth = 300, int clientHeight = 400) {
    std::string pictures = "0 700 50 50\n1 701 83 90\n2 799 10 10\n";
    for (int n = 3; n <= 9; ++n) pictures += std::to_string(n) + " " + std::to_string(700 + n) + " 1 1\n";
    book = CompileFixture({{"pictures.txt", pictures}});
    fake.SetBitmap(700, {50, 50});
    fake.SetBitmap(701, {83, 90});
    Resize(clientWidth, clientHeight);
    fake.onPaint = [this] { layout.PaintPage(fake); };
    if (book) {
      controls = std::make_unique<display::PageControls>(list, tables, layout.cursor(), *book, fake, fake, fake);
      controls->SetInitialClientRect(fake.clientRect);
    }
  }

  // The window's client area as the shell's sizing leaves it: the toolbar takes the
  // bottom 25 pixels, and 43 pixels less than the client height is visible at once.
  void Resize(int width, int height) {
    fake.clientRect = {0, 0, width, height};
    layout.frame().textArea = {0, 0, width, height - 25};
    layout.frame().pageHeight = height - 43;
  }

  // The start of a page build: the old page's controls go, metrics are read, the list
  // is emptied; the new page starts at its top.
  void Rebuild() {
    if (controls) controls->DestroyPageControls();
    layout.PreparePageLayout();
    list.ClearDisplayList();
    layout.frame().topOffset = 0;
  }

  // A picture on a line of its own, of that size.
  void OwnLinePicture(shell::Size size) {
    int slot = 3;
    while (slot < 9 && fake.bitmapSizes.count(700 + slot) && !(fake.bitmapSizes[700 + slot] == size)) ++slot;
    fake.SetBitmap(700 + slot, size);
    list.AppendPicture(*book, slot, false);
  }
  // A picture in the running line: a bitmap resource of that size.
  void InLinePicture(int resourceId, shell::Size size) {
    fake.SetBitmap(resourceId, size);
    list.AppendPictureResource(resourceId);
  }

  // One paint request of the window; returns how many passes it took.
  int Paint() {
    const int before = fake.paints;
    fake.Paint();
    return fake.paints - before;
  }

  FakePlatform fake;
  RecordingReporter reporter;
  display::DisplayList list{reporter};
  display::ControlTables tables;
  display::PageLayout layout{list, tables, fake, fake, fake};
  std::unique_ptr<book::Book> book;
  std::unique_ptr<display::PageControls> controls;
};

}  // namespace qf::test

namespace qf::test {

// One draw call as a line: `text "Hi " 24,0..276,16` with " centre", " right", " top"
// and " bold" added when they apply; `invert L,T..R,B`; `bitmap ID X,Y`.
inline std::string Describe(const FakePlatform::Draw& draw) {
  const auto corners = [](const shell::Rect& r) {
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
  if (draw.horizontal == shell::HorizontalAlign::Centre) line += " centre";
  if (draw.horizontal == shell::HorizontalAlign::Right) line += " right";
  if (draw.vertical == shell::VerticalAlign::Top) line += " top";
  if (draw.font == shell::PageFont::Bold) line += " bold";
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
