#pragma once
// The program's start-up and run on the Qt platform, once QApplication stands: the
// application's names from the book, the reader over the state file and running-copy
// name its book keeps, the desktop's signals closing it, the window opened on its first
// page, the author's preview for a source folder; then the event loop and the save.
// The program, its start-up benchmark and the tests that start it all come through here.
#include <QString>
#include <memory>

#include "platform/posix/posix_state_file.h"
#include "shell/book_argument.h"
#include "shell/qt/book_preview.h"
#include "shell/qt/reader_app.h"
#include "shell/qt/running_copy.h"

namespace qf::shell::qt {

class Program {
public:
  // `copyName` empty: the name made from the book's state file, as the program uses.
  explicit Program(OpenedBook opened, QString copyName = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // False when the state file is held by a running copy (brought forward) or cannot be
  // opened: the program then ends with exit code 1. True with the first page painted.
  bool Start();
  // The event loop until the window closes, then the reading saved: the exit code.
  int Run();

  ReaderApp& app() { return app_; }

private:
  QString copyName_;
  platform::PosixStateFile stateFile_;
  ReaderApp app_;
  LocalRunningCopy runningCopy_;
  std::unique_ptr<BookPreview> preview_;
};

}  // namespace qf::shell::qt
