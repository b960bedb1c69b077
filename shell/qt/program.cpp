#include "shell/qt/program.h"

#include <QApplication>

#include "shell/qt/painter_canvas.h"
#include "shell/qt/termination.h"

namespace qf::shell::qt {
namespace {

// Before the reader is made: message boxes without a caption of their own take the
// book's title, and the desktop finds the installed entry and icon by its name.
QString Named(const OpenedBook& opened, QString copyName) {
  QApplication::setApplicationName(QStringLiteral("glimmerdeep"));
  QApplication::setApplicationVersion(QStringLiteral(QF_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("net.quillfoldgamebooks.glimmerdeep"));
  QApplication::setApplicationDisplayName(BookText(opened.book->header().bookTitle()));
  return copyName.isEmpty() ? RunningCopyName(QString::fromStdString(opened.stateFileName)) : copyName;
}

}  // namespace

Program::Program(OpenedBook opened, QString copyName)
    : copyName_(Named(opened, std::move(copyName))),
      stateFile_(opened.stateFileName),
      app_(std::move(opened), copyName_),
      runningCopy_(copyName_) {
  CloseOnTermination(&app_.window());
}

bool Program::Start() {
  if (!app_.Start(stateFile_, runningCopy_)) return false;
  app_.Open();
  if (!app_.live().sourceFolder().empty())
    preview_ = std::make_unique<BookPreview>(app_.live(), app_.window().client());
  // Open lets events through while it waits for the window to be on the screen: a signal
  // may have closed the window already.
  if (TerminationPending()) app_.window().PostClose();
  return true;
}

int Program::Run() {
  // A window closed before the loop starts would leave it waiting for nothing.
  if (app_.window().isVisible()) QApplication::exec();
  return app_.Finish();
}

}  // namespace qf::shell::qt
