#include "shell/qt/book_preview.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>

#include "shell/book_edition.h"
#include "shell/qt/painter_canvas.h"
#include "compiler/open_book.h"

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

}  // namespace

BookPreview::BookPreview(std::filesystem::path folder, book::Book& book, std::vector<uint8_t> file,
                         Reader& reader, QWidget* pageArea)
    : folder_(std::move(folder)),
      book_(book),
      file_(std::move(file)),
      reader_(reader),
      strip_(new BookMessageStrip(pageArea)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &BookPreview::Compile);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BookPreview::Changed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BookPreview::Changed);
  Watch();
}

// The folders, for files made, removed and renamed into place; every file, for writes in
// place. A file replaced by a rename drops out of the watch, so this runs after each change.
void BookPreview::Watch() {
  const QString root = QString::fromStdString(folder_.string());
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

void BookPreview::Compile() {
  Watch();
  // Never under a message box the page build opened: the page being built reads the book.
  if (QApplication::activeModalWidget()) {
    settle_.start();
    return;
  }
  std::vector<std::string> errors, warnings;
  std::vector<uint8_t> file = compiler::CompileFolder(folder_, errors, warnings);
  for (const std::string& line : warnings) std::fprintf(stderr, "%s\n", line.c_str());
  if (!errors.empty()) {
    for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
    strip_->Show(QStringLiteral("The book does not compile; the last good one stays on the page."), Lines(errors));
    return;
  }
  if (file == file_) {  // a save that changed nothing the reader sees
    strip_->Dismiss();
    return;
  }
  TakeEdition(std::move(file));
}

void BookPreview::TakeEdition(std::vector<uint8_t> file) {
  std::string why;
  std::unique_ptr<book::Book> edition = book::Book::FromFile(file, &why);
  if (!edition) {
    strip_->Show(QStringLiteral("The compiled book cannot be read; the last good one stays on the page."),
                 QString::fromStdString(why));
    return;
  }
  const bool sameShape = SameVariableShape(book_, *edition);
  book_ = std::move(*edition);
  file_ = std::move(file);
  strip_->Dismiss();
  reader_.BookReplaced(sameShape);
  // The caption is the book's title, which an edition may have changed.
  strip_->window()->setWindowTitle(BookText(book_.header().bookTitle()));
  if (!sameShape)
    strip_->Show(QStringLiteral("The book's variables changed, so the reading cannot carry over: "
                                "the book starts again at its beginning."),
                 {});
}

}  // namespace qf::shell::qt
