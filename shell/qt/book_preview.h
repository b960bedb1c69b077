#pragma once
// The live preview of a book's source folder: every save in the folder is compiled again.
// A book that compiles takes the old one's place and the page is built again, with the
// reading kept while the variables keep their shape; one that does not leaves the last
// good book on the page and shows the compiler's messages over it.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "book/book.h"
#include "shell/qt/book_message_strip.h"
#include "shell/reader.h"

namespace qf::shell::qt {

class BookPreview : public QObject {
  Q_OBJECT
public:
  // `book` is what `reader` reads, loaded from `file`, which `folder` compiled to. The
  // strip of messages lies over `pageArea`.
  BookPreview(std::filesystem::path folder, book::Book& book, std::vector<uint8_t> file, Reader& reader,
              QWidget* pageArea);

  BookMessageStrip& strip() { return *strip_; }

private:
  void Watch();
  void Changed();
  void Compile();
  void TakeEdition(std::vector<uint8_t> file);

  std::filesystem::path folder_;
  book::Book& book_;
  std::vector<uint8_t> file_;
  Reader& reader_;
  BookMessageStrip* strip_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace qf::shell::qt
