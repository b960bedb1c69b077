#include "shell/qt/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "shell/qt/control_widgets.h"
#include "shell/qt/deferred_icon_style.h"
#include "shell/qt/key_chords.h"
#include "shell/qt/qt_bitmaps.h"
#include "shell/qt/painter_canvas.h"
#include "shell/qt/thumb_style.h"
#include "shell/toolbar_keys.h"

namespace qf::shell::qt {
namespace {

constexpr int kExposeWaitMs = 2000;

constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

// A box's frame: its caption and a close button, no minimise or maximise (a box waits for
// its answer and has one size).
constexpr Qt::WindowFlags kBoxFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// Beside the caption on a window manager's title bar: its buttons and margins.
constexpr int kTitleBarRoom = 120;

// To a screen reader the reader's window is a frame, as every main window is; a plain
// top-level widget would be a "filler".
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(QtMainWindow::staticMetaObject.className()))
    if (auto* window = qobject_cast<QtMainWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

// The caption the window system writes over a window: Qt adds the program's name.
QString FramedTitle(const QString& title) {
  const QString program = QGuiApplication::applicationDisplayName();
  if (program.isEmpty() || title.endsWith(program)) return title;
  return title + QStringLiteral(" \u2014 ") + program;
}

// The box is made at least as wide as its whole caption on a title bar, in the bold face
// window managers write captions in; narrower, the caption is cut short.
void FrameBox(QMessageBox& box) {
  box.setWindowFlags(kBoxFrame);
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int caption = QFontMetrics(bold).horizontalAdvance(FramedTitle(box.windowTitle())) + kTitleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(caption - margins.left() - margins.right(), 0, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

platform::ScrollRequest RequestOf(int action, bool* known) {
  *known = true;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return platform::ScrollRequest::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return platform::ScrollRequest::LineDown;
    case QAbstractSlider::SliderPageStepSub: return platform::ScrollRequest::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return platform::ScrollRequest::PageDown;
    case QAbstractSlider::SliderToMinimum: return platform::ScrollRequest::Top;
    case QAbstractSlider::SliderToMaximum: return platform::ScrollRequest::Bottom;
    case QAbstractSlider::SliderMove: return platform::ScrollRequest::ThumbTrack;
    default: *known = false; return platform::ScrollRequest::EndScroll;
  }
}

}  // namespace

QtMainWindow::QtMainWindow(EventTarget& target, BitmapStore& bitmaps)
    : QWidget(nullptr, kFrame),
      target_(target),
      bitmaps_(bitmaps),
      controls_(target, fonts_, bitmaps),
      toolbar_(target, bitmaps, [this](int top) { ToolbarPlaced(top); }) {
  fonts_.window = font();
  fonts_.SetPageHeight(kDefaultPageFontHeight);
  setFocusPolicy(Qt::StrongFocus);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  DeferOverflowIcons();
  menuBar_ = new QMenuBar(this);
  column->setMenuBar(menuBar_);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  column->addLayout(row, 1);

  client_ = new QWidget(this);
  client_->setAutoFillBackground(true);
  QPalette white = client_->palette();
  white.setColor(QPalette::Window, Qt::white);
  client_->setPalette(white);
  client_->installEventFilter(this);
  row->addWidget(client_, 1);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setAccessibleName(QStringLiteral("Page position"));
  MarkThumb(scrollBar_);
  row->addWidget(scrollBar_);

  page_ = new PageWidget(target_, fonts_, bitmaps_, client_);
  page_->setGeometry(client_->rect());
  connect(page_, &PageWidget::wheeled, this, [this](QWheelEvent* wheel) { QApplication::sendEvent(scrollBar_, wheel); });
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &QtMainWindow::ScrollBarAction);
  controls_.SetParent(page_);
  page_->SetAfterPaint([this] { controls_.Settle(); });
  toolbar_.SetParent(client_);
  SetScrollRange(0, 0);
  measuring_ = std::make_unique<PainterCanvas>(fonts_, bitmaps_, nullptr, QRect());
  MakeShortcuts();
  // Tab and Shift+Tab, wherever the focus is in the window, before the widget takes them.
  qApp->installEventFilter(this);
  static const bool roleGiven = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  (void)roleGiven;
}

QtMainWindow::~QtMainWindow() {
  // Child widgets go with the window; the reader hears nothing of it.
  destroyed_ = true;
  qApp->removeEventFilter(this);
}

void QtMainWindow::Create(std::string_view caption, const platform::Rect& frame) {
  setWindowTitle(BookText(caption));
  planned_ = frame;
  move(frame.left, frame.top);  // a top-level window's position is its frame's
  setFixedSize(frame.width(), frame.height());
  layout()->activate();
}

// The window manager tells its frame's size only once the window is on the screen (and
// again if it changes it); the inside then shrinks so that the whole stays as planned.
void QtMainWindow::FitFrame() {
  const QWindow* native = windowHandle();
  if (!native || planned_.width() <= 0) return;
  const QMargins frame = native->frameMargins();
  if (frame == frameFitted_) return;
  const int width = planned_.width() - frame.left() - frame.right();
  const int height = planned_.height() - frame.top() - frame.bottom();
  if (width <= 0 || height <= 0) return;
  frameFitted_ = frame;
  setFixedSize(width, height);
  layout()->activate();
}

// Destroyed by the window system: the reader ends as when the window is closed.
void QtMainWindow::WindowLost() { close(); }

void QtMainWindow::Open() {
  if (target_.events) {
    target_.events->OnCreate();
    const QSize size = client_->size();
    sizeSent_ = size;
    target_.events->OnSize(size.width(), size.height());
    controls_.Settle();
  }
  created_ = true;
  // The page has the keys when the window becomes active, not the first control Tab
  // would reach (a toolbar button).
  setFocus(Qt::ActiveWindowFocusReason);
  show();
  // The window system shows a window a little later; the first page is painted once it
  // is on the screen, before the program goes on.
  QElapsedTimer clock;
  clock.start();
  while (windowHandle() && !windowHandle()->isExposed() && clock.elapsed() < kExposeWaitMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  FitFrame();
  RepaintNow();
  // The desktop reads every size of the icon as it takes it: only once the event loop
  // runs, the first page already on the screen.
  QTimer::singleShot(0, this, [this] { setWindowIcon(ApplicationIcon()); });
  TakeKeysBack();
}

// The window's flags stay as they are: changing them makes a new native window, which
// flashes off the screen and changes its id. A window manager that refuses to raise a
// window another program asked for is asked for the reader's attention instead; the
// request ends when the window becomes active.
void QtMainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
  if (!isActiveWindow()) QApplication::alert(this);
}

// ---- PageWindow ----------------------------------------------------------------------

platform::Rect QtMainWindow::ClientRect() { return {0, 0, client_->width(), client_->height()}; }

platform::FontMetrics QtMainWindow::DefaultFontMetrics() {
  const QFontMetrics metrics(fonts_.window);
  return {metrics.height(), metrics.averageCharWidth()};
}

platform::Canvas& QtMainWindow::MeasuringCanvas() { return *measuring_; }

void QtMainWindow::SetScrollBar(int maximum, int page) {
  SetScrollRange(maximum, page);
  scrollBar_->setValue(0);
}

QString QtMainWindow::Caption(std::string_view caption) const {
  return caption.empty() ? QGuiApplication::applicationDisplayName() : BookText(caption);
}

void QtMainWindow::ShowMessage(std::string_view text, std::string_view caption) {
  const QString title = Caption(caption), body = BookText(text);
  const auto show = [this, title, body] {
    QMessageBox box(QMessageBox::Information, title, body, QMessageBox::Ok, this);
    FrameBox(box);
    box.exec();
    TakeKeysBack();
  };
  // A modal loop inside a paint event is unsafe in Qt: a message raised while painting
  // waits until the paint is over.
  if (page_->painting()) {
    QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
    return;
  }
  show();
}

void QtMainWindow::PostClose() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void QtMainWindow::SendCommand(int controlId, int code) {
  if (target_.events) target_.events->OnCommand(controlId, code);
}

void QtMainWindow::SendScroll(platform::ScrollRequest request) {
  if (target_.events) target_.events->OnVScroll(request);
}

// ---- MainWindow ----------------------------------------------------------------------

void QtMainWindow::SetMenu(std::string_view title, std::span<const platform::MenuItem> items) {
  menuBar_->clear();
  QMenu* menu = menuBar_->addMenu(BookText(title));
  connect(menu, &QMenu::aboutToHide, this, &QtMainWindow::MenuClosed, Qt::QueuedConnection);
  for (const platform::MenuItem& item : items) {
    QAction* action = menu->addAction(BookText(item.text));
    // The toolbar's key for the same command stands beside it, as a menu shows shortcuts.
    // The window's own shortcut acts on it; this one only while the menu has the keys.
    for (const ToolbarKey& key : kToolbarKeys) {
      if (key.command != item.id) continue;
      action->setShortcut(SequenceOf(key.chord));
      action->setShortcutContext(Qt::WidgetShortcut);
      break;
    }
    action->setData(item.id);
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id, 0); });
  }
}

void QtMainWindow::CreatePageFonts(int height) { fonts_.SetPageHeight(height); }

// The reader's range is 0..maximum with `page` shown at once, so the position can go up
// to maximum - page + 1; that is QScrollBar's maximum.
void QtMainWindow::SetScrollRange(int maximum, int page) {
  scrollMaximum_ = maximum;
  scrollPage_ = page;
  const int last = std::max(0, maximum - page + 1);
  // Each setter repaints the bar when it changes something; a page turn that leaves the
  // range as it was costs no repaint of the bar.
  scrollBar_->setRange(0, last);
  scrollBar_->setPageStep(std::max(page, 1));
  scrollBar_->setSingleStep(16);
  scrollBar_->setEnabled(last > 0);  // kept, greyed, when there is nothing to scroll
}

platform::ScrollInfo QtMainWindow::ScrollBar() {
  return {0, scrollMaximum_, scrollPage_, scrollBar_->value(), trackPosition_};
}

int QtMainWindow::SetScrollPosition(int position) {
  scrollBar_->setValue(position);
  return scrollBar_->value();
}

void QtMainWindow::ScrollPage(const platform::Rect& pageArea, int dy) {
  if (FromQRect(page_->geometry()) != pageArea) page_->setGeometry(ToQRect(pageArea));
  page_->ScrollBy(dy);
}

// A window not shown paints nothing: the page's controls are settled all the same.
void QtMainWindow::RepaintNow() {
  page_->RepaintNow();
  controls_.Settle();
}

void QtMainWindow::PostScroll(platform::ScrollRequest request) {
  QMetaObject::invokeMethod(this, [this, request] { SendScroll(request); }, Qt::QueuedConnection);
}

void QtMainWindow::StartTimer(int id, int milliseconds) {
  QTimer*& timer = timers_[id];
  if (!timer) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (target_.events) target_.events->OnTimer(id);
    });
  }
  timer->start(std::max(milliseconds, 0));
}

void QtMainWindow::StopTimer(int id) {
  if (const auto found = timers_.find(id); found != timers_.end()) found->second->stop();
}

// The one question is whether to wipe the reading: a stray Enter must not say yes.
bool QtMainWindow::Ask(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::Question, Caption(caption), BookText(text), QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::No);
  FrameBox(box);
  const bool yes = box.exec() == QMessageBox::Yes;
  TakeKeysBack();
  return yes;
}

// The window is active and the page takes the keys (or the control of the page that had
// them), so that the menu's Alt+M and the page's keys work without a click first. A
// window system without a window manager activates nothing by itself.
void QtMainWindow::TakeKeysBack() {
  if (destroyed_ || !isVisible()) return;
  activateWindow();
  QWidget* focused = focusWidget();
  if (!focused || focused == menuBar_) setFocus(Qt::ActiveWindowFocusReason);
}

// Escape closes the menu and leaves the menu bar holding the keys, its title lit; a
// second Escape hands them back. The reader's menu is closed for good by the first.
void QtMainWindow::MenuClosed() {
  if (QApplication::focusWidget() != menuBar_) return;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(menuBar_, &escape);
  TakeKeysBack();
}

void QtMainWindow::SetPageText(std::string_view text) { page_->SetText(BookText(text)); }

void QtMainWindow::SetPageHeading(std::string_view heading) { page_->SetHeading(BookText(heading)); }

// ---- Inputs --------------------------------------------------------------------------

bool QtMainWindow::event(QEvent* event) {
  // A window manager frames the window with a move once it is mapped.
  if (event->type() == QEvent::Move || event->type() == QEvent::Show) FitFrame();
  return QWidget::event(event);
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  const platform::Key key = ReaderKey(event->key());
  if (key == platform::Key::Other || !target_.events) {
    QWidget::keyPressEvent(event);
    return;
  }
  target_.events->OnKeyDown(key);
  event->accept();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {  // asked again while the save's box is open: that box decides
    event->ignore();
    return;
  }
  if (!destroyed_ && beforeClosing_) {
    closing_ = true;
    beforeClosing_();
    closing_ = false;
  }
  if (!destroyed_) {
    destroyed_ = true;
    for (auto& [id, timer] : timers_) timer->stop();
    if (target_.events) target_.events->OnDestroy();
    target_.events = nullptr;  // nothing reaches the reader after it
  }
  event->accept();
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) ClientResized();
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == this && TabKey(widget, static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Keyboard ------------------------------------------------------------------------

void QtMainWindow::MakeShortcuts() {
  for (const ToolbarKey& key : kToolbarKeys) {
    auto* shortcut = new QShortcut(SequenceOf(key.chord), this);
    const platform::KeyChord chord = key.chord;
    connect(shortcut, &QShortcut::activated, this, [this, chord] {
      if (target_.events) target_.events->OnKeyChord(chord);
    });
  }
  for (const uint8_t modifiers : {platform::KeyChord::None, platform::KeyChord::Shift}) {
    platform::KeyChord region = kSwitchRegionKey;
    region.modifiers = modifiers;
    connect(new QShortcut(SequenceOf(region), this), &QShortcut::activated, this, &QtMainWindow::SwitchRegion);
  }
}

bool QtMainWindow::TabKey(QWidget* widget, const QKeyEvent* key) {
  const bool tab = key->key() == Qt::Key_Tab, backtab = key->key() == Qt::Key_Backtab;
  if ((!tab && !backtab) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const bool forward = tab && !(key->modifiers() & Qt::ShiftModifier);
  // An edit box's Tab hands in its answer.
  if (forward && qobject_cast<PageEditBox*>(widget)) return false;
  MoveFocus(forward);
  return true;
}

// The page's controls in the order they stand on the page, those below the toolbar too
// (the page scrolls to them), then the toolbar's buttons that can be pressed; round again.
void QtMainWindow::MoveFocus(bool forward) {
  controls_.Settle();
  std::vector<QWidget*> stops;
  for (QWidget* control : controls_.PageOrder())
    if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) stops.push_back(control);
  for (QPushButton* button : toolbar_.InOrder())
    if (button->isEnabled() && !button->isHidden()) stops.push_back(button);
  const int n = int(stops.size());
  const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
  int k = at == stops.end() ? (forward ? -1 : n) : int(at - stops.begin());
  for (int tried = 0; tried < n; ++tried) {
    k = (k + (forward ? 1 : n - 1)) % n;
    QWidget* stop = stops[size_t(k)];
    if (!toolbar_.Holds(stop) && !FocusPageControl(stop)) continue;
    stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return;
  }
}

// Scrolled into view first; false when the page cannot show it.
bool QtMainWindow::FocusPageControl(QWidget* control) {
  if (target_.events) target_.events->OnBringIntoView(controls_.HandleOf(control));
  controls_.Settle();
  return control->isVisible();
}

// From the toolbar to the page, which then has the keys; from the page to the toolbar's
// first button that can be pressed.
void QtMainWindow::SwitchRegion() {
  if (toolbar_.Holds(QApplication::focusWidget())) {
    setFocus(Qt::ShortcutFocusReason);
    return;
  }
  for (QPushButton* button : toolbar_.InOrder()) {
    if (!button->isEnabled() || button->isHidden()) continue;
    button->setFocus(Qt::TabFocusReason);
    return;
  }
}

void QtMainWindow::ClientResized() {
  if (!page_) return;
  const int bottom = toolbarTop_ >= 0 ? toolbarTop_ : client_->height();
  page_->setGeometry(0, 0, client_->width(), bottom);
  if (!created_ || !target_.events || client_->size() == sizeSent_) return;
  sizeSent_ = client_->size();
  target_.events->OnSize(sizeSent_.width(), sizeSent_.height());
  controls_.Settle();
}

void QtMainWindow::ToolbarPlaced(int top) {
  toolbarTop_ = top;
  page_->setGeometry(0, 0, client_->width(), top);
}

void QtMainWindow::ScrollBarAction(int action) {
  bool known = false;
  const platform::ScrollRequest request = RequestOf(action, &known);
  if (!known) return;
  trackPosition_ = scrollBar_->sliderPosition();
  // The reader decides where the bar goes: undo the bar's own move, then ask.
  scrollBar_->setSliderPosition(scrollBar_->value());
  SendScroll(request);
}

}  // namespace qf::shell::qt
