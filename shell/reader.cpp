/*
 * Runs one reading session, dispatching the main window's messages to the page, navigation, script
 * engine and shell pages, all of which share the Reading owned here. Commands are sorted by id
 * range: menu ids, then edit boxes, then hotword buttons. A click passes through navigation's
 * one-action-per-page gate and reaches either the inventory or the script engine. Anything that
 * changes the page asks navigation for a rebuild, which RebuildPage carries out outside a paint.
 * Start hands over the state file, and Save and Finish write it back and close it.
 */
#include "shell/reader.h"

#include <algorithm>
#include <cstring>

#include "book/restart_points.h"
#include "book/state.h"
#include "book/variables.h"
#include "display/page_controls.h"
#include "shell/control_view.h"
#include "shell/ids.h"
#include "shell/page_names.h"
#include "shell/toolbar_keys.h"
#include "shell/window_size.h"

namespace qf::shell {

// Members are built in declaration order, which this list follows. The page, navigation, engine
// and shell pages take references to members declared before them, so the fields in reader.h must
// keep that order.
Reader::Reader(const book::Book& book, PlatformParts parts)
    : book_(book),
      parts_(parts),
      reading_(book),
      random_(parts.system),
      page_(book, *this, {parts.controls, parts.bitmaps, parts.window}),
      navigation_(reading_, *this),
      engine_(reading_, page_.build(), navigation_, random_, parts.sound),
      shellPages_(reading_, page_, navigation_, parts_),
      toolbar_(parts.toolbar) {}

bool Reader::Start(platform::StateFile& file, platform::RunningCopy& runningCopy) {
  // When the state cannot be loaded, the reader first tries to bring a running copy forward and
  // only shows a message if that fails.
  if (!book::LoadState(reading_, file)) {
    if (!runningCopy.BringForward()) parts_.window.ShowMessage("I cannot the book?", "");
    return false;
  }
  // Save and Finish test this pointer, so a reader that never started never writes anything.
  stateFile_ = &file;
  return true;
}

WindowPlan Reader::Plan() {
  const int screenHeight = parts_.system.ScreenHeight();
  // Fonts are resized here, before OnCreate makes them from fontPoints.
  reading_.engine().fontPoints = PageFontPoints(screenHeight, reading_.engine().fontPoints);
  const platform::Size size = MainWindowSize(screenHeight);
  // The frame holds left, top, right and bottom: a 600 by 800 size gives {20, 0, 620, 800}.
  return {book_.header().bookTitle(), {20, 0, 20 + size.width, size.height}};
}

bool Reader::Save() {
  // After one successful save, later calls return true without writing; without a file they return
  // false. SaveAgain clears saved_ to force a write.
  if (!stateFile_ || saved_) return saved_;
  saveTried_ = true;
  saved_ = book::WriteState(reading_, *stateFile_);
  // An earlier reason is cleared by a success. A failure without a reason from the file gets a
  // generic one.
  saveFailure_.clear();
  if (!saved_) {
    saveFailure_ = stateFile_->WriteFailure();
    if (saveFailure_.empty()) saveFailure_ = "the state file could not be written";
  }
  return saved_;
}

int Reader::Finish() {
  // Without a file (never started, or handed to a successor), only a save tried here and failed
  // gives a nonzero code.
  if (!stateFile_) return saveTried_ && !saved_ ? kExitNotSaved : 0;
  // Writes once if no save was tried; a save that was tried and failed is not retried here.
  if (!saveTried_) Save();
  stateFile_->Close();
  // Cleared so that a second Finish takes the first branch and closes nothing twice.
  stateFile_ = nullptr;
  return saved_ ? 0 : kExitNotSaved;
}

void Reader::Succeed(Reader& previous, bool keepReading) {
  // The previous page's controls are destroyed first, since they sit in the window this reader
  // takes over.
  previous.page_.controls().DestroyPageControls();
  // The previous reader is left without a file, so its own Finish neither writes nor closes it.
  stateFile_ = std::exchange(previous.stateFile_, nullptr);
  saveTried_ = previous.saveTried_;
  saved_ = previous.saved_;
  saveFailure_ = previous.saveFailure_;
  random_.CarryOn(previous.random_);
  toolbar_.Adopt(previous.toolbar_);
  textArea_ = previous.textArea_;
  // The frame and the initial client rect are carried over, and the flag is set, so the next
  // OnSize keeps this rect.
  page_.layout().SetFrame(textArea_, previous.page_.layout().frame().pageHeight);
  page_.controls().SetInitialClientRect(previous.page_.controls().initialClientRect());
  initialClientRectTaken_ = true;
  if (keepReading) {
    // The reading is taken and the page rebuilt and repainted at once. Otherwise BeginAgain resets
    // the variables and goes to the beginning.
    reading_.TakeFrom(previous.reading_);
    navigation_.RequestRebuild();
    return RebuildAndRepaint();
  }
  // The page fonts were made for the screen, and the reader's sound setting is no part
  // of the book.
  reading_.engine().fontPoints = previous.reading_.engine().fontPoints;
  reading_.SetSoundOn(previous.reading_.soundOn());
  BeginAgain();
}

void Reader::OnCreate() {
  platform::MainWindow& window = parts_.window;
  window.SetMenu(kMenuTitle, kMenuItems);
  // Holds the whole client area until OnSize takes the toolbar's height off it.
  textArea_ = window.ClientRect();
  toolbar_.CreateToolbar(textArea_);
  window.CreatePageFonts(PageFontHeight(parts_.system.VerticalPixelsPerInch(), reading_.engine().fontPoints));
  page_.layout().ClearLayoutBold();
}

void Reader::OnSize(int width, int height) {
  toolbar_.LayoutToolbar(width, height);
  textArea_ = {0, 0, width, height - kToolbarHeight};
  page_.layout().SetFrame(textArea_, height - kPageHeightLoss);
  // The scroll page size matches the page height given to the layout, so a page-down moves by one
  // visible page.
  parts_.window.SetScrollRange(page_.layout().scrollMax(), height - kPageHeightLoss);
  // Page controls are placed from the client area as the window was made.
  if (!initialClientRectTaken_) {
    // Only the first OnSize records the client area; later resizes keep it.
    page_.controls().SetInitialClientRect(parts_.window.ClientRect());
    initialClientRectTaken_ = true;
  }
  // The first page is built before the window's first paint, so that a limit it reports
  // never opens a message box inside a paint.
  if (navigation_.rebuildPage()) RebuildPage();
}

// A page that may report a limit is built before the paint, never inside it: a modal box
// cannot open in a paint event. The paint then only lays out and draws.
void Reader::OnPaint(platform::Canvas& canvas) {
  if (navigation_.rebuildPage()) RebuildPage();
  page_.Paint(canvas);
}

void Reader::OnDrawItem(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect) {
  // Only page buttons, whose ids start at kHotwordIdBase, are drawn here.
  if (controlId >= display::kHotwordIdBase) page_.controls().DrawPageButton(controlId, canvas, itemRect);
}

void Reader::RefreshPage() {
  // Scrolled to the top before the rebuild, so the new page opens at its start.
  page_.layout().ToTop();
  RebuildAndRepaint();
}

void Reader::RebuildAndRepaint() {
  // Rebuilds only when navigation asked for it, but always repaints.
  if (navigation_.rebuildPage()) RebuildPage();
  parts_.window.RepaintNow();
}

void Reader::RebuildPage() {
  // Emptied so each distinct limit message can show once again in this build.
  shownMessages_.Clear();
  navigation_.BeginPage();
  parts_.window.SetScrollPosition(0);
  page_.BeginRebuild();
  engine_.BeginPage();

  const int16_t paragraph = navigation_.currentParagraph();
  // Two paragraph numbers outside the book stand for the inventory and introduction pages.
  if (!book_.paragraphs().Exists(paragraph)) {
    if (paragraph == kInformationParagraph) {
      navigation_.MarkInventoryShown();
      shellPages_.InventoryPage();
    } else if (paragraph == kHintsParagraph) {
      shellPages_.IntroductionPage();
    } else {
      // Rather than the last page's text again: the reader is told, and the page is empty.
      ReportNumber("Paragraph %d does not exist", paragraph);
    }
  } else if (navigation_.shellPage() != NoShellPage) {
    shellPages_.BuildShellPage();
  } else {
    BuildParagraph();
  }
  // Runs after the page is built, so the buttons reflect this page's story mode and next and
  // previous links.
  toolbar_.UpdateToolbar(!navigation_.storyMode(), navigation_.hasNext(), navigation_.hasPrev());
  parts_.window.SetPageText(page_.Text());
  parts_.window.SetPageHeading(PageHeading(page_.list()));
  DescribeRepeatedButtons(page_.list(), page_.tables(), book_.pictureWords(), parts_.controls);
  navigation_.EndPage();
}

void Reader::BuildParagraph() {
  // The text is assembled with this reader as reporter and then scanned by the engine, which
  // builds the page.
  book::AssembleParagraphText(book_, navigation_.currentParagraph(), paragraphText_, *this);
  engine_.ScanParagraph(paragraphText_.view());
}

void Reader::Report(std::string_view message) {
  // FirstTime suppresses a repeat of the same text within one build.
  if (shownMessages_.FirstTime(message)) parts_.window.ShowMessage(message, "");
}

// Only the sound page's own check box says what the setting is.
void Reader::StoreSoundSetting() {
  if (!navigation_.soundPageShown()) return;
  // When the box has no window, the setting is stored as off.
  const platform::ControlHandle box = page_.tables().buttons.Window(shellPages_.soundCheckBox());
  reading_.SetSoundOn(box && parts_.controls.IsChecked(box));
}

void Reader::OnCommand(int id, int code) {
  // With the id bases ordered, an id below kEditBoxIdBase is a menu command, one below
  // kHotwordIdBase an edit box, and any other a hotword button.
  if (id < display::kEditBoxIdBase) {
    RunMenuCommand(id);
  } else if (id < display::kHotwordIdBase) {
    if (code == display::kEditCommit) CommitEditBox(id);
  } else {
    // A hotword click carries no entered text.
    TakeClick(id, {});
  }
}

void Reader::RunMenuCommand(int id) {
  // Both tables are searched before the switch; each match leaves story mode before moving.
  for (const AsideParagraphCommand& command : kAsideParagraphCommands) {
    if (command.id != id) continue;
    navigation_.SetStoryMode(false);
    navigation_.GoToParagraph(command.paragraph, book::GotoMode::Follow);
    return;
  }
  for (const AsidePageCommand& command : kAsidePageCommands) {
    if (command.id != id) continue;
    navigation_.SetStoryMode(false);
    navigation_.ShowShellPage(command.page);
    return;
  }
  switch (id) {
    case CmdBeginning: StartAgain(); break;
    // The About page is built while story mode still holds; the mode is left afterwards.
    case CmdAbout:
      navigation_.ShowShellPage(InfoPage);
      navigation_.SetStoryMode(false);
      break;
    case CmdExit: parts_.window.PostClose(); break;
    case CmdReturn: navigation_.ReturnToStory(); break;
    case CmdNext: navigation_.FollowNext(); break;
    case CmdPrev: navigation_.FollowPrev(); break;
    case CmdSoundOk:
      StoreSoundSetting();
      // The check box is read first, then the story resumes at the paragraph it was left from.
      navigation_.GoToParagraph(navigation_.returnParagraph(), book::GotoMode::Story);
      break;
    default: break;  // the check box toggles itself; other ids have no action
  }
}

void Reader::StartAgain() {
  // Nothing is reset unless the reader confirms.
  if (parts_.window.Ask("Do you really want to start again?", "Beginning of Book")) BeginAgain();
}

void Reader::BeginAgain() {
  // Variables and restart points are cleared before the move, so the first paragraph is built from
  // a fresh reading.
  navigation_.SetStoryMode(true);
  book::ResetVariables(reading_);
  book::ClearRestartPoints(reading_);
  navigation_.GoToParagraph(kBeginningParagraph, book::GotoMode::Follow);
  page_.layout().ClearLayoutBold();
}

// The edit box's text, at most its own length, goes to its hotword. The text buffers hold
// 199 characters: a longer box hands on what fits.
void Reader::CommitEditBox(int id) {
  const int row = id - display::kEditBoxIdBase;
  const display::EditBoxRecord* record = page_.tables().editBoxes.Row(row);
  if (!record) return;
  // Clamps the length: 250 becomes 199, leaving room for the terminator; a negative length becomes
  // 0.
  const int length = std::clamp<int>(record->length, 0, kTextBufferSize - 1);
  // Zero-filled, so a missing box or shorter text hands on an empty or shorter string.
  std::array<char, kTextBufferSize> working{};
  if (const platform::ControlHandle box = page_.tables().editBoxes.Window(row))
    parts_.controls.ControlText(box, std::span<char>(working.data(), size_t(length) + 1));
  std::memcpy(enteredText_.data(), working.data(), size_t(length));
  enteredText_[size_t(length)] = '\0';
  // The view stops at the first zero, so the text is only as long as what the box held.
  TakeClick(id, std::string_view(enteredText_.data()));
}

// One action per built page: the first click or commit takes the page, and the rebuild
// that follows frees it again.
void Reader::TakeClick(int id, std::string_view enteredText) {
  // A second action on the same page is dropped until the rebuild frees it.
  if (!navigation_.TakeClick()) return;
  // On the inventory page, hotword buttons belong to the shell pages, not to the script.
  if (navigation_.inventoryShown() && id >= display::kHotwordIdBase) {
    shellPages_.InventoryClick(id);
  } else {
    engine_.RunHotword(id, enteredText);
  }
}

void Reader::OnTimer(int id) {
  if (id != kSplashTimer) return;
  // Stopped so that each splash gets only one tick; the shell page chain has already chosen the
  // next page.
  parts_.window.StopTimer(kSplashTimer);
  navigation_.RequestRebuild();
  RebuildAndRepaint();
}

void Reader::OnKeyDown(platform::Key key) {
  using platform::Key;
  using platform::ScrollRequest;
  // Keys become posted scroll requests, so they take the same clamped path as the scroll bar.
  switch (key) {
    case Key::PageUp: parts_.window.PostScroll(ScrollRequest::PageUp); break;
    case Key::PageDown: parts_.window.PostScroll(ScrollRequest::PageDown); break;
    case Key::End: parts_.window.PostScroll(ScrollRequest::Bottom); break;
    case Key::Home: parts_.window.PostScroll(ScrollRequest::Top); break;
    case Key::Up: parts_.window.PostScroll(ScrollRequest::LineUp); break;
    case Key::Down: parts_.window.PostScroll(ScrollRequest::LineDown); break;
    default: break;
  }
}

bool Reader::OnKeyChord(const platform::KeyChord& chord) {
  const int command = ToolbarCommandOf(chord);
  if (command == 0) return false;
  // A key whose button is disabled is still consumed.
  if (toolbar_.Enabled(command)) OnCommand(command, 0);
  return true;
}

void Reader::OnBringIntoView(platform::ControlHandle control) {
  // Controls that are not on this page are ignored.
  const std::optional<platform::Rect> place = PlaceOfControl(page_.tables(), control);
  if (!place) return;
  const int position = parts_.window.ScrollBar().position;
  const int wanted = PositionShowing(*place, textArea_, position);
  if (wanted != position) ScrollTo(position, wanted);
}

void Reader::OnVScroll(platform::ScrollRequest request) {
  using platform::ScrollRequest;
  // One line step is 16 pixels.
  constexpr int kLine = 16;
  const platform::ScrollInfo bar = parts_.window.ScrollBar();
  int wanted = bar.position;
  switch (request) {
    case ScrollRequest::LineUp: wanted = bar.position - kLine; break;
    case ScrollRequest::LineDown: wanted = bar.position + kLine; break;
    case ScrollRequest::PageUp: wanted = bar.position - bar.page; break;
    case ScrollRequest::PageDown: wanted = bar.position + bar.page; break;
    case ScrollRequest::ThumbTrack: wanted = bar.trackPosition; break;
    case ScrollRequest::Top: wanted = bar.minimum; break;
    case ScrollRequest::Bottom: wanted = bar.maximum; break;
    default: break;
  }
  ScrollTo(bar.position, wanted);
}

// The bar clamps the position; the page moves by what it moved.
void Reader::ScrollTo(int old, int wanted) {
  // SetScrollPosition returns the clamped position. From 100, wanting -16 gives 0, so moved is 100
  // and the page shifts down by 100.
  const int now = parts_.window.SetScrollPosition(wanted);
  const int moved = old - now;
  // A request at either end moves nothing and causes no repaint.
  if (moved == 0) return;
  parts_.window.ScrollPage(textArea_, moved);
  page_.layout().ScrollBy(moved);
  parts_.window.RepaintNow();
}

}  // namespace qf::shell
