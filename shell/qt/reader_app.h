#pragma once
// The reader on the Qt platform, started in the order the program relies on: the state
// file first (a second copy ends there), then the window the reader plans, its creation
// and first size, shown with the first page painted; at the end the reading is saved.
#include <QString>

#include "book/book.h"
#include "shell/book_argument.h"
#include "shell/book_edition.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/running_copy.h"
#include "shell/reader.h"

namespace qf::shell::qt {

class ReaderApp {
public:
  // `copyName` is where this copy answers later copies once it holds the state file.
  explicit ReaderApp(const book::Book& book, QString copyName = RunningCopyName());
  // A book opened from the command line, kept for the run with each of its editions.
  ReaderApp(OpenedBook opened, QString copyName);
  ReaderApp(const ReaderApp&) = delete;
  ReaderApp& operator=(const ReaderApp&) = delete;

  // False: the file is held by a running copy (brought forward) or cannot be opened
  // (the reader was told); the program then ends with exit code 1.
  bool Start(platform::StateFile& file, platform::RunningCopy& runningCopy);
  void Open();
  // After the event loop: the reading written back, unless closing the window already
  // did; the exit code.
  int Finish() { return live_.reader().Finish(); }

  QtPlatform& platform() { return platform_; }
  QtMainWindow& window() { return platform_.window(); }
  // The reader of the edition on the page: a new edition gets a new one.
  Reader& reader() { return live_.reader(); }
  LiveBook& live() { return live_; }

private:
  PlatformParts Parts();
  void SaveBeforeClosing();

  QtPlatform platform_;
  LiveBook live_;
  RunningCopyServer server_;
};

}  // namespace qf::shell::qt
