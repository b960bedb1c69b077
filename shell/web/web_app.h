#pragma once
// The reader in a browser tab: every part of the front-end contract filled for the page,
// the Reader over them, and the inputs the page delivers. Started in the order the
// desktop keeps: the stored reading first (a tab that does not hold the book ends
// there), then the window the reader plans, its creation and first size, and the first
// page painted.
#include <cstdint>
#include <string>

#include "book/book.h"
#include "shell/reader.h"
#include "shell/web/browser_state_file.h"
#include "shell/web/questions.h"
#include "shell/web/web_bitmaps.h"
#include "shell/web/web_controls.h"
#include "shell/web/web_system.h"
#include "shell/web/web_window.h"

namespace qf::shell::web {

class WebApp {
public:
  WebApp(const book::Book& book, int viewportHeight, platform::VersionPair browser);
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // False when the stored reading cannot be opened (the reader was told why).
  bool Start();
  void Open();
  Reader& reader() { return reader_; }

  // An input from the page, handled before this returns; true when the reader took it
  // (an edit box's key).
  bool Deliver(Input input);
  // The page needs an owner-drawn button drawn, `width` x `height` inside its border.
  void DrawItem(int controlId, int handle, int width, int height);
  // The page asks for the whole page painted again (a picture arrived, the pixel ratio
  // changed).
  void Repaint() { window_.RepaintNow(); }
  // The reader answered the question the page showed.
  void Answer(bool yes);

  // Writes the reading into the storage as it stands; false with why() when it failed.
  bool Save();
  const std::string& why() const { return reader_.saveFailure(); }
  // The window goes: the reading written unless Save just did, the storage let go; no
  // input reaches the reader afterwards. False when the reading could not be saved.
  bool Finish();
  bool finished() const { return finished_; }

private:
  Questions questions_;
  WebBitmaps bitmaps_;
  WebControls controls_;
  WebWindow window_;
  WebSystem system_;
  WebSound sound_;
  BrowserStateFile stateFile_;
  Reader reader_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace qf::shell::web
