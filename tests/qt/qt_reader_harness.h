#pragma once
// The real reader in the real Qt window, in this process, over a small fixture book and
// a state file in memory; started as the program starts it.
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "book/state_block.h"
#include "shell/qt/reader_app.h"
#include "tests/qt/qt_page_harness.h"
#include "tests/support/memory_state_file.h"

namespace qf::test {

// A state file whose reading stands at `paragraph`.
inline std::vector<uint8_t> SavedAt(int16_t paragraph) {
  std::vector<uint8_t> bytes(book::StateBlock::kSize, 0);
  book::MutableBytes b(bytes);
  b.SetI16(book::StateBlock::kParagraph, paragraph);
  b.SetU32(book::StateBlock::kMarker, book::StateBlock::kMarkerValue);
  return bytes;
}

// Each reader in this process answers later copies under a name of its own.
inline QString TestCopyName() {
  static int n = 0;
  return QStringLiteral("qf-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

// Presses `button` on the next message box that opens, and remembers its texts.
struct BoxAnswer {
  QString title, text;
  bool seen = false;
  void Arm(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [this, button] { Answer(button); });
  }
  void Answer(QMessageBox::StandardButton button) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {  // not open yet: look again shortly
      QTimer::singleShot(10, [this, button] { Answer(button); });
      return;
    }
    seen = true;
    title = box->windowTitle();
    text = box->text();
    box->button(button)->click();
  }
};

// The book the program carries, with its paragraphs' texts and its pictures' words, as
// the program opens it.
inline std::unique_ptr<book::Book> CarriedBook() {
  std::string why;
  auto book = book::Book::FromLastingFile(book::EmbeddedBookFile(),
                                          {book::EmbeddedBookTexts(), book::EmbeddedPictureWords()}, &why);
  if (!book) ADD_FAILURE() << "the carried book does not load: " << why;
  return book;
}

class QtReader {
public:
  explicit QtReader(std::map<std::string, std::string> files, std::optional<std::vector<uint8_t>> state = {})
      : QtReader(Compile(std::move(files)), std::move(state)) {}
  QtReader(std::unique_ptr<book::Book> book, std::optional<std::vector<uint8_t>> state)
      : book_(std::move(book)),
        file(state ? MemoryStateFile(*state) : MemoryStateFile()),
        copyName(TestCopyName()),
        app(*book_, copyName) {}
  ~QtReader() { window().hide(); }

  bool Open() {
    platform::NoRunningCopy none;
    if (!app.Start(file, none)) return false;
    app.Open();
    return true;
  }
  shell::qt::QtMainWindow& window() { return app.window(); }
  const shell::Navigation& navigation() { return app.reader().navigation(); }
  int16_t paragraph() { return app.reader().reading().engine().currentParagraph; }
  // The live page control with that id.
  QWidget* Control(int id) {
    for (QWidget* child : window().page()->findChildren<QWidget*>())
      if (child->property("controlId").isValid() && child->property("controlId").toInt() == id) return child;
    return nullptr;
  }
  // Lets posted work (scrolls, deferred deletes, second paints), and the work that posts
  // in turn, run.
  void Settle() {
    for (int round = 0; round < 4; ++round) {
      QApplication::processEvents(QEventLoop::AllEvents);
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

private:
  static std::unique_ptr<book::Book> Compile(std::map<std::string, std::string> files) {
    auto compiled = CompileFixture(std::move(files));
    if (!compiled) ADD_FAILURE() << "the fixture book does not compile";
    return compiled;
  }
  std::unique_ptr<book::Book> book_;

public:
  MemoryStateFile file;
  QString copyName;
  shell::qt::ReaderApp app;
};

}  // namespace qf::test
