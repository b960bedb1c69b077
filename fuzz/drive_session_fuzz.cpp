// A whole driver session against the embedded book: the input is its command lines (at
// most 48 of them, each cut to 200 bytes, and none once the window has been painted 24
// times), run from a first start with an empty state file. Whatever the commands, the run
// ends with the reading saved: the file is a whole block with its marker that loads back
// as the reading the session left.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/state_checks.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace {

constexpr int kMostLines = 48;
constexpr size_t kLongestLine = 200;
// Page builds are nearly all of a session's time: a session ends once the window has been
// painted this often, however many lines are left.
constexpr int kMostPaints = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  qf::test::MemoryStateFile file;
  // One place for every input's session: its large page tables are not mapped afresh
  // for each one.
  static std::optional<qf::drive::DriveSession> place;
  qf::drive::DriveSession& session = place.emplace(qf::fuzz::EmbeddedBook(), file);
  std::string out;
  if (!session.Open(out)) qf::fuzz::Fail("a first start is refused");
  bool running = true;
  size_t at = 0;
  const int& paints = session.platform().paints;
  for (int line = 0; running && line < kMostLines && paints < kMostPaints && at < script.size(); ++line) {
    const size_t end = std::min(script.find('\n', at), script.size());
    running = session.Run(script.substr(at, std::min(end - at, kLongestLine)), out);
    out.clear();
    at = end + 1;
  }
  if (running) session.Finish();
  if (file.open) qf::fuzz::Fail("the file is still open after exit");
  qf::fuzz::CheckWholeBlock(file.contents);
  qf::fuzz::CheckLoadsBack(session.reader().reading(), file.contents);
  place.reset();
  return 0;
}
