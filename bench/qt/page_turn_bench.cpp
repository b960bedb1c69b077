// A page turn in the real Qt window (offscreen, the window the reader plans on a
// 1920 x 1080 screen: 744 x 993): the page rebuilt and painted at once, against what a
// Qt developer would otherwise use for the same text, a QTextDocument laid out and
// painted in the same widget.
//
// Qt's raster engine hands large fills to a pool of threads: the CPU time measured is
// the whole process's.
//
// The reader is asked for the rebuild through its timer message, which rebuilds the
// current page and repaints it before it returns, as every page change does; what it
// posts (the old controls' deletion among it) is delivered within the measured time too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTextDocument>

#include <string>

#include "bench/qt/open_reader.h"
#include "book/variables.h"
#include "display/display_list.h"
#include "shell/ids.h"
#include "tests/support/book_variables.h"

namespace qf::bench {
namespace {

constexpr int kLongestParagraph = 232;  // 5,468 characters of markup
constexpr int kLastGuessPage = 235;     // challenge 7: four treasures to name
// The most text of any page: 3,012 characters, two screens of it, the first one shown.
// (The longest paragraph is mostly commands: 255 characters of text.)
constexpr int kMostText = 7;

void OpenOn(book::Reading& reading, int paragraph) {
  reading.engine().currentParagraph = int16_t(paragraph);
  reading.engine().returnParagraph = int16_t(paragraph);
}

// Nine guesses made this round: the record below the treasures is full.
void FullRecordOfGuesses(book::Reading& reading) {
  using namespace test;
  OpenOn(reading, kLastGuessPage);
  book::StoreVariableValue(reading, var::kTurns, 9);
  book::StoreVariableValue(reading, var::kHealth, 20);
  for (int v = var::kRecordFirst; v <= var::kRecordLast; ++v) book::StoreVariableValue(reading, v, v % 6);
  for (int v = var::kFlamesFirst; v <= var::kFlamesLast; ++v) book::StoreVariableValue(reading, v, 1 + v % 3);
}

// What the event loop does after each input: everything posted is delivered, the
// widgets left behind deleted among it. Left to pile up, posted events would make
// every later deletion search a longer queue.
void Settle() { QCoreApplication::sendPostedEvents(); }

// The page's text as the reader shows it, a line per break, for the baseline to lay out.
QString PageText(const display::DisplayList& list) {
  QString text;
  for (int row = 0; row < list.count(); ++row) {
    const display::DisplayItem& item = list[row];
    if ((item.kind == display::Text || item.kind == display::Title) && item.text) text += QLatin1String(item.text);
    if (item.kind == display::LineBreak || item.kind == display::ParagraphBreak || item.kind == display::Title)
      text += QLatin1Char('\n');
  }
  return text;
}

void ReaderPageTurn(benchmark::State& state, void (*prepare)(book::Reading&)) {
  OpenReader reader(prepare);
  if (!reader.opened) return state.SkipWithError("the reader did not open");
  shell::Reader& events = reader.app.reader();
  for (auto _ : state) {
    events.OnTimer(shell::kSplashTimer);
    Settle();
  }
  const QSize window = reader.app.window().size();
  state.counters["window_w"] = window.width();
  state.counters["window_h"] = window.height();
  state.counters["controls"] = reader.app.reader().page().tables().buttons.count();
  state.counters["chars"] = PageText(reader.app.reader().page().list()).size();
}

// Paints the document instead of the page, in the page's own widget.
class DocumentPainter : public QObject {
public:
  DocumentPainter(QWidget* page, QTextDocument& document) : page_(page), document_(document) {
    page_->installEventFilter(this);
  }
  ~DocumentPainter() override { page_->removeEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != page_ || event->type() != QEvent::Paint) return false;
    QPainter painter(page_);
    painter.fillRect(page_->rect(), Qt::white);
    document_.drawContents(&painter, page_->rect());
    return true;
  }

private:
  QWidget* page_;
  QTextDocument& document_;
};

void DocumentPageTurn(benchmark::State& state, void (*prepare)(book::Reading&)) {
  OpenReader reader(prepare);
  if (!reader.opened) return state.SkipWithError("the reader did not open");
  const QString text = PageText(reader.app.reader().page().list());
  QWidget* page = reader.app.window().page();
  QTextDocument document;
  document.setDefaultFont(reader.app.window().fonts().light);
  document.setDocumentMargin(12);
  DocumentPainter painter(page, document);
  for (auto _ : state) {
    document.setPlainText(text);
    document.setTextWidth(page->width());
    page->repaint();
    Settle();
  }
  state.counters["chars"] = text.size();
}

void MostText(book::Reading& reading) { OpenOn(reading, kMostText); }

// The third guess of a round, a reader in good health.
void ThirdGuessEvaluated(book::Reading& reading) {
  OpenOn(reading, kLongestParagraph);
  book::StoreVariableValue(reading, test::var::kTurns, 3);
  book::StoreVariableValue(reading, test::var::kHealth, 20);
}

BENCHMARK_CAPTURE(ReaderPageTurn, longest, ThirdGuessEvaluated)
    ->Name("page_turn_longest/reader")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(DocumentPageTurn, longest, ThirdGuessEvaluated)
    ->Name("page_turn_longest/qtextdocument")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(ReaderPageTurn, most_text, MostText)
    ->Name("page_turn_most_text/reader")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(DocumentPageTurn, most_text, MostText)
    ->Name("page_turn_most_text/qtextdocument")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(ReaderPageTurn, guess, FullRecordOfGuesses)
    ->Name("page_turn_guess/reader")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(DocumentPageTurn, guess, FullRecordOfGuesses)
    ->Name("page_turn_guess/qtextdocument")->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace qf::bench
