#include "shell/qt/reader_app.h"

namespace qf::shell::qt {

ReaderApp::ReaderApp(const book::Book& book, QString copyName)
    : reader_(book, {platform_.window(), platform_.toolbar(), platform_.controls(), platform_.bitmaps(),
                     platform_.system(), platform_.sound()}),
      server_(std::move(copyName), [this] { platform_.window().BringToFront(); }) {
  platform_.Attach(reader_);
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
