#include "shell/qt/book_preview.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>

#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {
namespace {

// An editor's save is often several steps (write a new file, rename it over the old one,
// touch the folder); the compile waits until they have stopped for this long.
constexpr int kSettleMs = 100;

QString Lines(const std::vector<std::string>& lines) {
  QStringList all;
  for (const std::string& line : lines) all << QString::fromStdString(line);
  return all.join(QLatin1Char('\n'));
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

BookPreview::BookPreview(LiveBook& live, QWidget* pageArea) : live_(live), strip_(new BookMessageStrip(pageArea)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &BookPreview::Reload);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BookPreview::Changed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BookPreview::Changed);
  Watch();
}

// The folders, for files made, removed and renamed into place; every file, for writes in
// place. A file replaced by a rename drops out of the watch, so this runs after each change.
void BookPreview::Watch() {
  const QString root = QString::fromStdString(live_.sourceFolder().string());
  QStringList paths{root};
  const QDir paragraphs(root + QStringLiteral("/paragraphs"));
  if (paragraphs.exists()) paths << paragraphs.path();
  for (const QDir& dir : {QDir(root), paragraphs})
    for (const QString& name : dir.entryList(QDir::Files)) paths << dir.filePath(name);
  const QStringList watched = watcher_.files() + watcher_.directories();
  QStringList added;
  for (const QString& path : paths)
    if (!watched.contains(path)) added << path;
  if (!added.isEmpty()) watcher_.addPaths(added);
}

void BookPreview::Changed() { settle_.start(); }

void BookPreview::Reload() {
  Watch();
  // Never under a message box the page build opened: the page being built reads the book.
  if (QApplication::activeModalWidget()) {
    settle_.start();
    return;
  }
  Show(live_.Reload());
}

void BookPreview::Show(const EditionReport& report) {
  PrintLines(report.warnings);
  PrintLines(report.details);
  if (report.outcome == EditionOutcome::KeepReading || report.outcome == EditionOutcome::StartAgain)
    // The caption is the book's title, which an edition may have changed.
    strip_->window()->setWindowTitle(BookText(live_.book().header().bookTitle()));
  if (report.headline.empty()) {
    strip_->Dismiss();
  } else {
    strip_->Show(QString::fromStdString(report.headline), Lines(report.details));
  }
}

}  // namespace qf::shell::qt
