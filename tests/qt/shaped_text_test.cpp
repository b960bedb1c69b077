// Lines drawn from the words' stored shapes land on exactly the pixels the toolkit draws
// when it shapes each line itself: every paragraph of the book, in both page faces and
// the window's font, with each alignment, in bands that hold the text and bands it
// overflows; and whole pages of the real reader, grabbed both ways.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "book/paragraph_text.h"
#include "book/reading.h"
#include "book/state.h"
#include "book/variables.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/page_fonts.h"
#include "shell/qt/page_widget.h"
#include "shell/qt/painter_canvas.h"
#include "shell/qt/reader_app.h"
#include "tests/qt/qt_page_harness.h"
#include "tests/support/memory_state_file.h"
#include "tests/support/recording_reporter.h"

namespace qf::test {
namespace {

using platform::HorizontalAlign;
using platform::PageFont;
using platform::VerticalAlign;
using shell::qt::BitmapStore;
using shell::qt::PageFonts;
using shell::qt::PainterCanvas;

const book::Book& Glimmerdeep() {
  static const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  return *book;
}

// The book's text cut at blanks into pieces of about `length` characters, each ending
// after its blank as the layout hands them over (the last one may end in a letter).
std::vector<std::string> Pieces(std::string_view text, size_t length) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    size_t end = text.find(' ', std::min(length, text.size()));
    end = end == std::string_view::npos ? text.size() : end + 1;
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return pieces;
}

// Where the first pixel of two images of one size differs; empty when none does.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return {};
}

// Accents above capitals and letters below the line.
const std::vector<std::string>& TallLines() {
  static const std::vector<std::string> lines = {"\xc5ngstr\xf6m \xc9gypt \xc7" "a \xd1o \xdc" "ber \xc2 ",
                                                 "jumping gypsy quay (pq) [yj] {g} |/ ",
                                                 "\xc5jq \xc9gy \xc0p| \xd6\xdf\xe7 ", "_ , ; ' ` ^ ~ \xb8 \xa8 "};
  return lines;
}

struct Band {
  platform::Rect rect;  // at the top of the image; moved down line by line
  HorizontalAlign horizontal;
  VerticalAlign vertical;
};

// Each band in turn, lines one below the other, drawn both ways.
void ExpectSamePixels(const PageFonts& fonts, PageFont font, const std::vector<std::string>& lines,
                      const Band& band) {
  BitmapStore bitmaps;
  QImage shaped(760, 40 + 30 * int(lines.size()), QImage::Format_RGB32);
  QImage toolkit = shaped;
  for (QImage* image : {&shaped, &toolkit}) {
    image->fill(Qt::white);
    QPainter painter(image);
    PainterCanvas canvas(fonts, bitmaps, &painter, image->rect());
    if (image == &toolkit) canvas.ShapeEveryLine();
    canvas.SelectFont(font);
    int y = 0;
    for (const std::string& line : lines) {
      const platform::Rect r{band.rect.left, band.rect.top + y, band.rect.right, band.rect.bottom + y};
      canvas.DrawTextLine(r, line, band.horizontal, band.vertical);
      y += 30;
    }
  }
  EXPECT_EQ(FirstDifference(shaped, toolkit), "");
}

TEST(ShapedTextTest, EveryParagraphDrawsOnTheToolkitsOwnPixels) {
  PageFonts fonts;
  fonts.window = QApplication::font();
  fonts.SetPageHeight(shell::qt::kDefaultPageFontHeight);
  RecordingReporter reporter;
  book::ParagraphTextBuffer text;
  // Bands as the page uses them (a fraction of a pixel lower than the face's line, which
  // the toolkit clips to, though the ink mostly stays inside), a band too low for the
  // text, one too narrow for it, and lines above the top of the page (a scrolled page).
  const Band bands[] = {
      {{24, 0, 720, 29}, HorizontalAlign::Left, VerticalAlign::Centre},
      {{24, 0, 720, 28}, HorizontalAlign::Left, VerticalAlign::Centre},
      {{24, 1, 720, 27}, HorizontalAlign::Centre, VerticalAlign::Centre},
      {{0, 0, 744, 28}, HorizontalAlign::Centre, VerticalAlign::Top},
      {{24, 0, 720, 29}, HorizontalAlign::Centre, VerticalAlign::Centre},
      {{24, 0, 720, 29}, HorizontalAlign::Right, VerticalAlign::Centre},
      {{0, 0, 744, 33}, HorizontalAlign::Centre, VerticalAlign::Top},
      {{137, 3, 720, 30}, HorizontalAlign::Left, VerticalAlign::Centre},
      {{24, 0, 720, 11}, HorizontalAlign::Left, VerticalAlign::Centre},
      {{24, 0, 180, 29}, HorizontalAlign::Centre, VerticalAlign::Centre},
      {{24, -17, 720, 12}, HorizontalAlign::Left, VerticalAlign::Centre},
  };
  int paragraphs = 0;
  for (int p = 1; p <= 250; ++p) {
    if (!Glimmerdeep().paragraphs().Exists(p)) continue;
    book::AssembleParagraphText(Glimmerdeep(), p, text, reporter);
    if (text.view().empty()) continue;
    ++paragraphs;
    const std::vector<std::string> lines = Pieces(text.view(), 40 + size_t(p % 5) * 10);
    const Band& band = bands[size_t(p) % std::size(bands)];
    const PageFont font = p % 7 == 0 ? PageFont::Window : (p % 2 ? PageFont::Light : PageFont::Bold);
    SCOPED_TRACE("paragraph " + std::to_string(p));
    ExpectSamePixels(fonts, font, lines, band);
    if (HasFailure()) break;
  }
  EXPECT_GT(paragraphs, 200);
}

TEST(ShapedTextTest, CharactersOutsideTheFaceAndOddLinesDrawAsTheToolkitDrawsThem) {
  PageFonts fonts;
  fonts.window = QApplication::font();
  fonts.SetPageHeight(shell::qt::kDefaultPageFontHeight);
  const std::vector<std::string> lines = {
      "", " ", "   leading blanks", "trailing blanks   ", "a  double  blank ", "&Mnemonic & more",
      "Latin-1: \xe9t\xe9 \xe0 la cr\xe8me br\xfbl\xe9\x65 \xbd \xa7 \xb5 \xd7 \xf7 ",
      "controls \x01\x02\x7f\x80\x9f here ", std::string(300, 'W'), std::string(600, 'i'),
      "Ta To Vo AV Wa fi fl ffi \"quoted\" 'quoted' ", "12,345.67 -- (brackets) [more] {braces} "};
  // The tall lines in bands that hold them and in bands a little lower than they are,
  // where the toolkit clips what reaches past them.
  const std::vector<std::string>& tall = TallLines();
  for (PageFont font : {PageFont::Light, PageFont::Bold, PageFont::Window})
    for (HorizontalAlign horizontal : {HorizontalAlign::Left, HorizontalAlign::Centre, HorizontalAlign::Right}) {
      SCOPED_TRACE(int(font) * 10 + int(horizontal));
      ExpectSamePixels(fonts, font, lines, {{24, 0, 720, 29}, horizontal, VerticalAlign::Centre});
      for (int height : {29, 28, 27, 26, 25})
        for (VerticalAlign vertical : {VerticalAlign::Centre, VerticalAlign::Top}) {
          SCOPED_TRACE("band height " + std::to_string(height));
          ExpectSamePixels(fonts, font, tall, {{24, height % 3, 720, height % 3 + height}, horizontal, vertical});
        }
    }
}

// Lines above the image's top and below its bottom, wholly or in part: a line is left out
// only where none of its pixels would land, its accents and tails included.
TEST(ShapedTextTest, LinesPastTheImagesEdgesDrawWhatOfThemLandsInIt) {
  PageFonts fonts;
  fonts.window = QApplication::font();
  fonts.SetPageHeight(shell::qt::kDefaultPageFontHeight);
  // Four lines in an image 160 pixels high, 30 apart: from the first above the top to
  // the last below the bottom.
  const std::vector<std::string>& tall = TallLines();
  for (PageFont font : {PageFont::Light, PageFont::Bold})
    for (int top : {-60, -40, -31, -29, -22, -12, -4, 42, 47, 52, 60, 70, 76})
      for (VerticalAlign vertical : {VerticalAlign::Centre, VerticalAlign::Top}) {
        SCOPED_TRACE(std::to_string(int(font)) + " from " + std::to_string(top));
        ExpectSamePixels(fonts, font, tall, {{24, top, 720, top + 28}, HorizontalAlign::Left, vertical});
      }
}

// The store draws ordinary lines itself, and still does once it has filled and started
// again: a store that quietly handed every line back to the toolkit would pass the
// pixel tests above.
TEST(ShapedTextTest, TheStoreDrawsOrdinaryLinesItselfAlsoAfterItFills) {
  PageFonts fonts;
  fonts.window = QApplication::font();
  fonts.SetPageHeight(shell::qt::kDefaultPageFontHeight);
  const std::vector<std::string> lines = {"The cave mouth opens onto a ledge ", "of wet stone, and far below, water."};
  for (PageFont font : {PageFont::Light, PageFont::Bold, PageFont::Window}) {
    SCOPED_TRACE(int(font));
    shell::qt::ShapedWords& store = fonts.Shapes(font);
    shell::qt::ShapedWords::Line line;
    for (const std::string& text : lines) EXPECT_TRUE(store.ShapeLine(fonts.Font(font), text, line)) << text;
    // More distinct words than the store keeps.
    for (size_t n = 0; n < shell::qt::WordIndex::kMostWords + 100; ++n)
      store.Shape(fonts.Font(font), "w" + std::to_string(n) + " ");
    for (const std::string& text : lines) EXPECT_TRUE(store.ShapeLine(fonts.Font(font), text, line)) << text;
    ExpectSamePixels(fonts, font, lines, {{24, 0, 720, 29}, HorizontalAlign::Left, VerticalAlign::Centre});
  }
}

// Whole pages of the real reader: the page widget grabbed as it paints, and again with
// every line shaped by the toolkit.
struct PageCase {
  const char* name;
  int paragraph;
  void (*prepare)(book::Reading&);
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

void Nothing(book::Reading&) {}

// Challenge 7 with nine guesses made: the record below the treasures is full.
void FullRecord(book::Reading& reading) {
  book::StoreVariableValue(reading, 147, 9);
  book::StoreVariableValue(reading, 140, 20);
  for (int v = 56; v <= 91; ++v) book::StoreVariableValue(reading, v, v % 6);
  for (int v = 99; v <= 134; ++v) book::StoreVariableValue(reading, v, 1 + v % 3);
}

class ShapedPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(ShapedPageTest, LooksTheSameAsWhenTheToolkitShapesEveryLine) {
  const PageCase& c = GetParam();
  book::Reading reading(Glimmerdeep());
  reading.engine().currentParagraph = int16_t(c.paragraph);
  reading.engine().returnParagraph = int16_t(c.paragraph);
  c.prepare(reading);
  MemoryStateFile file;
  book::SaveState(reading, file);
  file.exists = true;
  shell::qt::ReaderApp app(Glimmerdeep(), QStringLiteral("qf-e2e-shaped-%1").arg(QCoreApplication::applicationPid()));
  platform::NoRunningCopy none;
  ASSERT_TRUE(app.Start(file, none));
  app.Open();
  QApplication::processEvents();  // what the first page queued, before both grabs
  shell::qt::PageWidget* page = app.window().page();
  const QImage shaped = page->grab().toImage();
  page->SetShapeEveryLine(true);
  const QImage toolkit = page->grab().toImage();
  page->SetShapeEveryLine(false);
  QDir().mkpath(QStringLiteral("screenshots"));
  shaped.save(QStringLiteral("screenshots/shaped-%1.png").arg(QLatin1String(c.name)));
  toolkit.save(QStringLiteral("screenshots/toolkit-%1.png").arg(QLatin1String(c.name)));
  ASSERT_EQ(shaped.size(), toolkit.size());
  EXPECT_GT(DarkPixels(shaped, shaped.rect()), 1000) << "the page shows its text";
  EXPECT_EQ(FirstDifference(shaped, toolkit), "");
  app.window().hide();
}

INSTANTIATE_TEST_SUITE_P(Pages, ShapedPageTest,
                         ::testing::Values(PageCase{"TitleAndPicture", 2, Nothing},
                                           PageCase{"LongestParagraph", 232, Nothing},
                                           PageCase{"GuessPageFullRecord", 235, FullRecord},
                                           PageCase{"FirstStoryPage", 3, Nothing}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::test
