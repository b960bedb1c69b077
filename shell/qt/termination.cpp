#include "shell/qt/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

namespace qf::shell::qt {
namespace {

int wakeFds[2] = {-1, -1};
bool pendingClose = false;

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(wakeFds[1], &byte, 1);
}

}  // namespace

void CloseOnTermination(QWidget* window) {
  if (wakeFds[0] >= 0 || pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, window);
  QPointer<QWidget> target(window);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [target] {
    char bytes[16];
    while (read(wakeFds[0], bytes, sizeof bytes) > 0) {
    }
    // A box waiting for an answer is dismissed first (as Escape would), then the window
    // closes as at Exit and the reading is saved. A window not yet shown closes once it is.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible() || !widget->isModal()) continue;
      if (auto* dialog = qobject_cast<QDialog*>(widget)) dialog->reject();
      else widget->close();
    }
    if (!target) return;
    if (target->isVisible()) QMetaObject::invokeMethod(target, &QWidget::close, Qt::QueuedConnection);
    else pendingClose = true;
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace qf::shell::qt

namespace qf::shell::qt {

bool TerminationPending() { return pendingClose; }

}  // namespace qf::shell::qt
