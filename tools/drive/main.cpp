// drive [PATH]: the reader without a window. Commands on standard input, one per line;
// what a reader would see on standard output. PATH is a book's source folder or compiled
// book file; without it the embedded book is played. The reading is kept in the state
// file of the current directory that the reader keeps for the same book.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/posix/monotonic_clock.h"
#include "platform/posix/posix_state_file.h"
#include "shell/book_argument.h"
#include "tools/drive/drive_session.h"

namespace {

constexpr size_t kLongestLine = 4096;

// One line of input, at most kLongestLine bytes kept; false at the end of input.
bool ReadLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
    if (line.size() < kLongestLine) {
      line += char(c);
    } else {
      tooLong = true;
    }
  }
  return c != EOF || !line.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: drive [BOOK_SOURCE_FOLDER | BOOK_FILE]\n";
    return 2;
  }
  qf::shell::OpenedBook opened = qf::shell::OpenBookArgument(argc == 2 ? argv[1] : "");
  for (const std::string& error : opened.errors) std::cerr << error << "\n";
  if (!opened.book) return 2;

  // Each book keeps its own reading, as in the reader.
  qf::platform::PosixStateFile stateFile(opened.stateFileName);
  qf::drive::DriveSession session(std::move(opened), stateFile);
  // As in the reader, chance is seeded from the clock at the first draw, so two runs
  // differ; `seed N` makes a run repeatable.
  qf::platform::MonotonicClock clock;
  session.platform().clock = &clock;
  std::string out;
  if (!session.Open(out)) {
    std::fputs(out.c_str(), stdout);
    return 1;
  }
  std::string line;
  bool tooLong = false;
  bool running = true;
  while (running && ReadLine(line, tooLong)) {
    out.clear();
    if (tooLong) {
      out = "error: a command line may hold at most " + std::to_string(kLongestLine) + " bytes\n";
    } else {
      running = session.Run(line, out);
    }
    std::fputs(out.c_str(), stdout);
    std::fflush(stdout);
  }
  if (running) {
    const int code = session.Finish();
    std::fputs(session.SaveFailureLine().c_str(), stdout);
    return code;
  }
  return session.reader().saveFailure().empty() ? 0 : qf::shell::Reader::kExitNotSaved;
}
