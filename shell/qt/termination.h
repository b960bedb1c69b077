#pragma once
// The desktop asks a program to end with SIGTERM (logging out, `kill`), SIGHUP (its
// terminal went away) or SIGINT (Ctrl+C where it was started). Each closes the window
// as Exit does, so the reading is saved; a second signal while closing changes nothing.
class QWidget;

namespace qf::shell::qt {

// Installs the handlers; `window` is closed from the event loop. Once per process.
void CloseOnTermination(QWidget* window);
// A request that came before the window was shown.
bool TerminationPending();

}  // namespace qf::shell::qt
