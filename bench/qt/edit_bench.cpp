// An author's save reaching the screen: the reader previews a copy of the book's source
// folder, standing on the page being edited; each iteration saves that page as an editor
// does (a new file renamed over the old one) and waits in the event loop until the page
// shows the edit. Wall time from the save to the page shown: the folder's watch, the
// settling wait, the whole book compiled and loaded, the new reader and its page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

#include "book/reading.h"
#include "book/state.h"
#include "shell/book_argument.h"
#include "shell/qt/book_preview.h"
#include "shell/qt/reader_app.h"
#include "tests/support/memory_state_file.h"

namespace qf::bench {
namespace {

constexpr int kEditedParagraph = 7;  // the page with the most text
constexpr qint64 kGiveUpMs = 10000;
constexpr char kTextStart[] = "<F>";  // the heading's end on that page

bool CopyFolder(const QString& from, const QString& to) {
  const QDir source(from);
  if (!QDir().mkpath(to)) return false;
  for (const QString& name : source.entryList(QDir::Files))
    if (!QFile::copy(source.filePath(name), to + QLatin1Char('/') + name)) return false;
  for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (!CopyFolder(source.filePath(name), to + QLatin1Char('/') + name)) return false;
  return true;
}

class PreviewedCopy {
public:
  PreviewedCopy() {
    const QString folder = folder_.filePath(QStringLiteral("book"));
    if (!CopyFolder(QStringLiteral(QF_GLIMMERDEEP_SOURCE), folder)) return;
    page_ = folder + QStringLiteral("/paragraphs/%1.qf").arg(kEditedParagraph);
    QFile original(page_);
    if (!original.open(QIODevice::ReadOnly)) return;
    text_ = original.readAll();
    shell::OpenedBook opened = shell::OpenBookArgument(folder.toStdString());
    if (!opened.book) return;
    book::Reading reading(*opened.book);
    reading.engine().currentParagraph = reading.engine().returnParagraph = kEditedParagraph;
    book::SaveState(reading, file_);
    file_.exists = true;
    app_ = std::make_unique<shell::qt::ReaderApp>(
        std::move(opened), QStringLiteral("qf-bench-edit-%1").arg(QCoreApplication::applicationPid()));
    platform::NoRunningCopy none;
    if (!app_->Start(file_, none)) return;
    app_->Open();
    preview_ = std::make_unique<shell::qt::BookPreview>(app_->live(), app_->window().client());
  }
  ~PreviewedCopy() {
    if (app_) app_->window().hide();
  }
  bool ready() const { return preview_ != nullptr; }

  // Saves the page with `mark` as the first word of its text, after its heading; the time
  // until the page shows it, in seconds, or a negative number when it never does.
  double SaveAndWait(const QString& mark) {
    QSaveFile file(page_);
    if (!file.open(QIODevice::WriteOnly)) return -1;
    QByteArray edited = text_;
    edited.replace(kTextStart, QByteArray(kTextStart) + ' ' + mark.toLatin1() + ' ');
    file.write(edited);
    QElapsedTimer clock;
    clock.start();
    if (!file.commit()) return -1;
    while (!app_->window().page()->text().contains(mark)) {
      if (clock.elapsed() > kGiveUpMs) return -1;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return double(clock.nsecsElapsed()) / 1e9;
  }

private:
  QTemporaryDir folder_;
  QString page_;
  QByteArray text_;
  test::MemoryStateFile file_;
  std::unique_ptr<shell::qt::ReaderApp> app_;
  std::unique_ptr<shell::qt::BookPreview> preview_;
};

void EditToScreen(benchmark::State& state) {
  PreviewedCopy copy;
  if (!copy.ready()) return state.SkipWithError("the book's source could not be previewed");
  int edits = 0;
  for (auto _ : state) {
    const double seconds = copy.SaveAndWait(QStringLiteral("Edit%1").arg(++edits));
    if (seconds < 0) return state.SkipWithError("the edit never reached the page");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(EditToScreen)->Name("edit_to_screen/reader")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
}  // namespace qf::bench
