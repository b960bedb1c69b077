#pragma once
// The reader: one reading session of one book, driven by the main window's messages. It
// owns everything that changes while the book is read (the Reading, the page, navigation,
// the toolbar) and is the one place that state lives; a front end creates it, starts it,
// opens the window it plans, delivers the window's messages and finishes it.
#include <array>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/paragraph_text.h"
#include "book/random.h"
#include "book/reading.h"
#include "book/reporter.h"
#include "display/page.h"
#include "platform/platform.h"
#include "script/script_engine.h"
#include "shell/navigation.h"
#include "shell/platform_parts.h"
#include "shell/shell_pages.h"
#include "shell/shown_messages.h"
#include "shell/toolbar.h"

namespace qf::shell {

// The main window the reader asks for: its caption and its outer frame in screen pixels.
struct WindowPlan {
  std::string_view caption;
  platform::Rect frame;
};

class Reader : public platform::WindowEvents, private NavigationHost, private book::Reporter {
public:
  static constexpr int kTextBufferSize = 200;

  Reader(const book::Book& book, PlatformParts parts);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Before any window: opens the state file for the whole run and takes the reading from
  // it. False when the file cannot be opened; the running copy has then been brought
  // forward, or the reader told, and the program ends with exit code 1.
  bool Start(platform::StateFile& file, platform::RunningCopy& runningCopy);
  // Where the main window goes and how big it is, from the screen height (a small screen
  // also makes the page fonts smaller).
  WindowPlan Plan();
  // When the window is about to go: writes the reading back, keeping the file open so
  // that a failed save can be tried again. False when it failed; saveFailure() says why.
  bool Save();
  // For a front end whose window is read on after a save (a browser tab saves whenever
  // it is hidden): writes the reading as it stands now, even when it was saved before.
  bool SaveAgain() {
    saved_ = false;
    return Save();
  }
  const std::string& saveFailure() const { return saveFailure_; }
  // After the last message: writes the reading back unless Save already has, and closes
  // the file. Returns the program's exit code: 0, or kExitNotSaved when the reading could
  // not be saved.
  int Finish();
  static constexpr int kExitNotSaved = 1;

  // Takes over from `previous`, the reader of an earlier edition of this book, in the
  // window it has opened: its state file, its window and toolbar, and its reading when
  // `keepReading` (the variables keep their shape); otherwise this book starts at its
  // beginning with every value reset. The page is built again at once; `previous` is left
  // with nothing to show or save.
  void Succeed(Reader& previous, bool keepReading);

  // platform::WindowEvents
  void OnCreate() override;
  void OnDestroy() override {}
  void OnSize(int width, int height) override;
  void OnPaint(platform::Canvas& canvas) override;
  void OnDrawItem(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect) override;
  void OnKeyDown(platform::Key key) override;
  bool OnEditKey(int controlId, platform::Key key) override { return page_.controls().EditBoxProc(controlId, key); }
  // The toolbar's keys (shell/toolbar_keys.h): a key whose button is disabled is taken
  // and does nothing.
  bool OnKeyChord(const platform::KeyChord& chord) override;
  void OnBringIntoView(platform::ControlHandle control) override;
  void OnCommand(int id, int code) override;
  void OnTimer(int id) override;
  void OnVScroll(platform::ScrollRequest request) override;

  // What a front end or a driver may look at.
  const book::Reading& reading() const { return reading_; }
  book::Random& random() { return random_; }
  const display::Page& page() const { return page_; }
  const Navigation& navigation() const { return navigation_; }
  int soundCheckBox() const { return shellPages_.soundCheckBox(); }

private:
  // NavigationHost
  void RefreshPage() override;
  void StoreSoundSetting() override;
  // book::Reporter: a limit met while a page is built, in a modal box; each distinct
  // message once per build.
  void Report(std::string_view message) override;

  void RebuildPage();
  void RebuildAndRepaint();
  void BuildParagraph();
  void RunMenuCommand(int id);
  void StartAgain();
  void BeginAgain();
  void CommitEditBox(int id);
  void ScrollTo(int from, int wanted);
  void TakeClick(int id, std::string_view enteredText);

  const book::Book& book_;
  PlatformParts parts_;
  book::Reading reading_;
  book::Random random_;
  display::Page page_;
  Navigation navigation_;
  script::ScriptEngine engine_;
  ShellPages shellPages_;
  ToolbarButtons toolbar_;
  book::ParagraphTextBuffer paragraphText_;
  ShownMessages shownMessages_;
  platform::StateFile* stateFile_ = nullptr;
  bool saveTried_ = false, saved_ = false;
  std::string saveFailure_;
  platform::Rect textArea_;
  bool initialClientRectTaken_ = false;
  std::array<char, kTextBufferSize> enteredText_{};
};

}  // namespace qf::shell
