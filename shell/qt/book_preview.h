#pragma once
// The live preview of a book's source folder: every save in the folder is read again as
// a new edition (the rules of which are the shell's); this watches the folder and shows
// what became of the edition on a strip over the page.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "shell/book_edition.h"
#include "shell/qt/book_message_strip.h"

namespace qf::shell::qt {

class BookPreview : public QObject {
  Q_OBJECT
public:
  // `live` reads a book from its source folder; the strip of messages lies over `pageArea`.
  BookPreview(LiveBook& live, QWidget* pageArea);

  BookMessageStrip& strip() { return *strip_; }

private:
  void Watch();
  void Changed();
  void Reload();
  void Show(const EditionReport& report);

  LiveBook& live_;
  BookMessageStrip* strip_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace qf::shell::qt
