// The reader's entry points for the page's script (page/js/reader.js). The page opens
// the book, starts the reader once this tab holds the book's reading and the fonts are
// loaded, then delivers every input through these calls; each is handled before it
// returns. The one WebApp lives here: a
// module instance is one tab's program, as a process is on the desktop.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "shell/ids.h"
#include "shell/state_file_name.h"
#include "shell/web/browser_state_file.h"
#include "shell/web/web_app.h"

namespace {

using qf::shell::web::Input;
using qf::shell::web::WebApp;

struct Program {
  std::unique_ptr<qf::book::Book> book;
  bool carried = true;  // the book inside the program, rather than one the page fetched
  std::string problem;  // why the book did not open
  std::unique_ptr<WebApp> app;
  std::string text;     // the last text handed to the page
};

Program& program() {
  static Program instance;
  return instance;
}

bool Deliver(Input input) {
  WebApp* app = program().app.get();
  return app && app->Deliver(input);
}

const char* Handed(std::string text) {
  program().text = std::move(text);
  return program().text.c_str();
}

}  // namespace

extern "C" {

// The book to read: the one carried inside the program (no bytes), or a book file the
// page fetched (an author's, as `glimmerdeep BOOK` on the desktop). 1 when it opened;
// otherwise qf_book_text(2) says why.
EMSCRIPTEN_KEEPALIVE int qf_open_book(const uint8_t* file, int length) {
  Program& p = program();
  if (p.app) return 0;
  p.problem.clear();
  p.carried = !file;
  // The carried book's texts are assembled as it is loaded (a fraction of a millisecond),
  // rather than carried beside it: they would double what the page sends for the book.
  p.book = file ? qf::book::Book::FromFile(std::span<const uint8_t>(file, size_t(std::max(length, 0))), &p.problem)
                : qf::book::Book::FromLastingFile(qf::book::EmbeddedBookFile(),
                                                  {.pictureWords = qf::book::EmbeddedPictureWords()}, &p.problem);
  return p.book ? 1 : 0;
}

// 0: the name the book's reading is kept under (the desktop's state file name); 1: the
// book's title; 2: why the book did not open.
EMSCRIPTEN_KEEPALIVE const char* qf_book_text(int which) {
  const Program& p = program();
  if (which == 2) return Handed(p.problem);
  if (!p.book) return Handed("");
  if (which == 1) return Handed(std::string(p.book->header().bookTitle()));
  return Handed(p.carried ? std::string(qf::shell::kStateFileName) : qf::shell::StateFileNameFor(p.book->header()));
}

// 1: the first page is painted. 0: the stored reading could not be opened, and the
// reader was told. `seed` >= 0 makes chance repeatable, as the driver's `seed`.
EMSCRIPTEN_KEEPALIVE int qf_start(int viewportHeight, int browserMajor, int browserMinor, int seed) {
  Program& p = program();
  if (p.app || !p.book) return 0;
  p.app = std::make_unique<WebApp>(*p.book, viewportHeight, qf::platform::VersionPair{browserMajor, browserMinor});
  if (!p.app->Start()) return 0;
  if (seed >= 0) p.app->reader().random().Seed(uint32_t(seed));
  p.app->Open();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void qf_command(int id, int code) { Deliver({Input::Command, id, code}); }
EMSCRIPTEN_KEEPALIVE void qf_key(int key) { Deliver({Input::Key, key, 0}); }
EMSCRIPTEN_KEEPALIVE int qf_edit_key(int id, int key) { return Deliver({Input::EditKey, id, key}) ? 1 : 0; }
// A key with its modifiers (KeyChord's bits), offered before the page acts on it: 1 when
// the reader took it as one of the toolbar's keys (shell/toolbar_keys.h).
EMSCRIPTEN_KEEPALIVE int qf_key_chord(int key, int letter, int modifiers) {
  return Deliver({Input::KeyChord, key, (letter & 0xff) | (modifiers << 8)}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void qf_timer(int id) { Deliver({Input::Timer, id, 0}); }
EMSCRIPTEN_KEEPALIVE void qf_scroll(int request, int track) { Deliver({Input::Scroll, request, track}); }

EMSCRIPTEN_KEEPALIVE void qf_draw_item(int controlId, int handle, int width, int height) {
  if (WebApp* app = program().app.get()) app->DrawItem(controlId, handle, width, height);
}

EMSCRIPTEN_KEEPALIVE void qf_repaint() {
  if (WebApp* app = program().app.get()) app->Repaint();
}

EMSCRIPTEN_KEEPALIVE void qf_answer(int yes) {
  if (WebApp* app = program().app.get()) app->Answer(yes != 0);
}

// 1 when the reading is stored as it stands; otherwise qf_save_failure tells why.
EMSCRIPTEN_KEEPALIVE int qf_save() {
  WebApp* app = program().app.get();
  return app && app->Save() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* qf_save_failure() {
  WebApp* app = program().app.get();
  return Handed(app ? app->why() : std::string("the reader has not started"));
}

// The window closes (Exit, or the tab gives the book to another): 1 when the reading was
// stored; nothing reaches the reader afterwards.
EMSCRIPTEN_KEEPALIVE int qf_finish() {
  WebApp* app = program().app.get();
  return !app || app->Finish() ? 1 : 0;
}

// Why `length` bytes offered as a reading are not one, empty when they are.
EMSCRIPTEN_KEEPALIVE const char* qf_reading_problem(const uint8_t* bytes, int length) {
  if (!bytes || length < 0) return Handed("it could not be read");
  return Handed(qf::shell::web::ReadingProblem(std::span<const uint8_t>(bytes, size_t(length))));
}

}  // extern "C"
