#include "shell/qt/reader_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qf::shell::qt {

ReaderApp::ReaderApp(const book::Book& book, QString copyName)
    : reader_(book, {platform_.window(), platform_.toolbar(), platform_.controls(), platform_.bitmaps(),
                     platform_.system(), platform_.sound()}),
      server_(std::move(copyName), [this] { platform_.window().BringToFront(); }) {
  platform_.Attach(reader_);
  platform_.window().SetBeforeClosing([this] { SaveBeforeClosing(); });
}

// A save that fails is said while the window stands, with why, and may be tried again;
// the reading saved before stays whole whichever the reader chooses.
void ReaderApp::SaveBeforeClosing() {
  while (!reader_.Save()) {
    const QString why = QString::fromStdString(reader_.saveFailure());
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("The reading could not be saved: %1.\n\nThe state file is left as it "
                                   "was; closing now loses what was read since it was last saved.")
                        .arg(why),
                    QMessageBox::Retry | QMessageBox::Close, &platform_.window());
    box.button(QMessageBox::Retry)->setText(QStringLiteral("Try Again"));
    box.button(QMessageBox::Close)->setText(QStringLiteral("Close Anyway"));
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Close);
    if (box.exec() != QMessageBox::Retry) return;
  }
}

bool ReaderApp::Start(platform::StateFile& file, platform::RunningCopy& runningCopy) {
  if (!reader_.Start(file, runningCopy)) return false;
  // Only the holder of the state file answers; a copy that cannot listen still reads.
  server_.Listen();
  return true;
}

void ReaderApp::Open() {
  const WindowPlan plan = reader_.Plan();
  platform_.window().Create(plan.caption, plan.frame);
  platform_.window().Open();
}

}  // namespace qf::shell::qt
