#include "shell/qt/reader_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qf::shell::qt {

ReaderApp::ReaderApp(const book::Book& book, QString copyName)
    : live_(book, Parts(), [this](Reader& reader) { platform_.Attach(reader); }),
      server_(std::move(copyName), [this] { platform_.window().BringToFront(); }) {
  platform_.window().SetBeforeClosing([this] { SaveBeforeClosing(); });
}

ReaderApp::ReaderApp(OpenedBook opened, QString copyName)
    : live_(std::move(opened), Parts(), [this](Reader& reader) { platform_.Attach(reader); }),
      server_(std::move(copyName), [this] { platform_.window().BringToFront(); }) {
  platform_.window().SetBeforeClosing([this] { SaveBeforeClosing(); });
}

PlatformParts ReaderApp::Parts() {
  return {platform_.window(), platform_.toolbar(), platform_.controls(),
          platform_.bitmaps(), platform_.system(),  platform_.sound()};
}

// A save that fails is said while the window stands, with why, and may be tried again;
// the reading saved before stays whole whichever the reader chooses.
void ReaderApp::SaveBeforeClosing() {
  while (!reader().Save()) {
    const QString why = QString::fromStdString(reader().saveFailure());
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
  if (!reader().Start(file, runningCopy)) return false;
  // Only the holder of the state file answers; a copy that cannot listen still reads.
  server_.Listen();
  return true;
}

void ReaderApp::Open() {
  const WindowPlan plan = reader().Plan();
  platform_.window().Create(plan.caption, plan.frame);
  platform_.window().Open();
}

}  // namespace qf::shell::qt
