#pragma once
// The real reader in the real Qt window, in this process, over the embedded book, opened
// on a reading prepared by the caller (a paragraph, variables) through its state file.
#include <QCoreApplication>

#include <functional>
#include <memory>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/reading.h"
#include "book/state.h"
#include "shell/qt/reader_app.h"
#include "tests/support/memory_state_file.h"

namespace qf::bench {

inline const book::Book& Glimmerdeep() {
  static const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  return *book;
}

struct OpenReader {
  // `prepare` sets up the reading the state file holds (the paragraph saved is the
  // return paragraph); the reader opens on it.
  explicit OpenReader(const std::function<void(book::Reading&)>& prepare)
      : app(Glimmerdeep(), QStringLiteral("qf-bench-%1").arg(QCoreApplication::applicationPid())) {
    book::Reading reading(Glimmerdeep());
    prepare(reading);
    book::SaveState(reading, file);
    file.exists = true;
    platform::NoRunningCopy none;
    opened = app.Start(file, none);
    if (opened) app.Open();
  }
  ~OpenReader() { app.window().hide(); }

  test::MemoryStateFile file;
  shell::qt::ReaderApp app;
  bool opened = false;
};

}  // namespace qf::bench
