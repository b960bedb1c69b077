#include "shell/web/web_app.h"

namespace qf::shell::web {
namespace {

// The page's keys and scroll requests arrive by number; others are no key at all.
platform::Key KeyOf(int key) {
  return key >= 0 && key <= int(platform::Key::Other) ? platform::Key(key) : platform::Key::Other;
}

// A letter is 'A' to 'Z'; the modifiers are KeyChord's bits.
platform::KeyChord ChordOf(int key, int letterAndModifiers) {
  const char letter = char(letterAndModifiers & 0xff);
  const bool isLetter = letter >= 'A' && letter <= 'Z';
  const int modifiers = (letterAndModifiers >> 8) &
                        (platform::KeyChord::Shift | platform::KeyChord::Control | platform::KeyChord::Alt);
  return {KeyOf(key), isLetter ? letter : char(0), uint8_t(modifiers)};
}

}  // namespace

WebApp::WebApp(const book::Book& book, int viewportHeight, platform::VersionPair browser)
    : window_(questions_),
      system_(viewportHeight, browser),
      reader_(book, {window_, window_, controls_, bitmaps_, system_, sound_}) {
  window_.Attach(reader_);
}

// No other tab's window can be raised: the page has already offered to read here instead.
bool WebApp::Start() {
  platform::NoRunningCopy none;
  started_ = reader_.Start(stateFile_, none);
  return started_;
}

void WebApp::Open() {
  if (!started_ || finished_) return;
  const WindowPlan plan = reader_.Plan();
  window_.Open(plan.caption, plan.frame);
}

bool WebApp::Deliver(Input input) {
  if (!window_.open() || finished_) return false;
  const Questions::Handling handling(questions_, input);
  switch (input.kind) {
    case Input::Command: reader_.OnCommand(input.a, input.b); break;
    case Input::Key: reader_.OnKeyDown(KeyOf(input.a)); break;
    case Input::EditKey: return reader_.OnEditKey(input.a, KeyOf(input.b));
    case Input::KeyChord: return reader_.OnKeyChord(ChordOf(input.a, input.b));
    case Input::Timer: reader_.OnTimer(input.a); break;
    case Input::Scroll:
      if (input.a < 0 || input.a > int(platform::ScrollRequest::EndScroll)) break;
      window_.SetTrackPosition(input.b);
      reader_.OnVScroll(platform::ScrollRequest(input.a));
      break;
    case Input::None: break;
  }
  return false;
}

void WebApp::DrawItem(int controlId, int handle, int width, int height) {
  if (!window_.open() || finished_ || handle <= 0) return;
  WebCanvas canvas(window_.widths(), handle);
  canvas.ErasePage();
  reader_.OnDrawItem(controlId, canvas, {0, 0, width, height});
}

void WebApp::Answer(bool yes) {
  const std::optional<Input> again = questions_.Answered(yes);
  if (!again) return;
  Deliver(*again);
  questions_.Settled();
}

bool WebApp::Save() { return started_ && !finished_ && reader_.SaveAgain(); }

bool WebApp::Finish() {
  if (finished_ || !started_) return true;
  finished_ = true;
  if (window_.open()) reader_.OnDestroy();
  // An earlier save (the tab was hidden) counts as tried: the reading as it stands now
  // is written here.
  reader_.SaveAgain();
  return reader_.Finish() == 0;
}

}  // namespace qf::shell::web
