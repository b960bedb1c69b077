#include "tools/drive/headless_start.h"

namespace qf::drive {

bool StartHeadless(shell::Reader& reader, platform::HeadlessPlatform& headless, platform::StateFile& file) {
  // Without a window system there is no other copy's window to bring forward.
  platform::NoRunningCopy none;
  if (!reader.Start(file, none)) return false;
  const shell::WindowPlan plan = reader.Plan();
  headless.clientRect = {0, 0, plan.frame.width(), plan.frame.height()};
  reader.OnCreate();
  reader.OnSize(plan.frame.width(), plan.frame.height());
  headless.Paint();
  return true;
}

}  // namespace qf::drive
