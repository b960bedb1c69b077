// bare_label: the least Qt window program, built as the reader is, for comparison: a
// window with one label, shown, painted once it is on the screen, then closed.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>

#include "bench/programs/painted_mark.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Glimmerdeep"));
  label.resize(744, 993);
  label.show();
  // The same wait for the window system as the reader's (QtMainWindow::Open).
  QElapsedTimer clock;
  clock.start();
  while (label.windowHandle() && !label.windowHandle()->isExposed() && clock.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  label.repaint();
  qf::bench::MarkPainted();
  QMetaObject::invokeMethod(&label, &QWidget::close, Qt::QueuedConnection);
  return app.exec();
}
