// drive [PATH]: the reader without a window. Commands on standard input, one per line;
// what a reader would see on standard output. PATH is a book's source folder or compiled
// book file; without it the embedded book is played. The reading is kept in the state
// file of the current directory, as the reader keeps it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "platform/posix/monotonic_clock.h"
#include "platform/posix/posix_state_file.h"
#include "shell/ids.h"
#include "tools/bookc/bookc.h"
#include "tools/drive/drive_session.h"

namespace {

constexpr size_t kLongestLine = 4096;

// The book's file: compiled from a source folder, read from a book file, or the embedded one.
bool BookFile(const char* path, std::vector<uint8_t>& file) {
  if (!path) {
    const auto embedded = qf::book::EmbeddedBookFile();
    file.assign(embedded.begin(), embedded.end());
    return true;
  }
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    std::vector<std::string> problems;
    const qf::bookc::BookSource source = qf::bookc::ReadBookSource(path, &problems);
    qf::bookc::CompileResult result = qf::bookc::CompileBook(source);
    // As bookc says them: the path from here, so that an editor can jump to the line.
    for (const std::string& message : result.errors)
      problems.push_back((std::filesystem::path(path) / message).string());
    for (const std::string& problem : problems) std::cerr << problem << "\n";
    file = std::move(result.file);
    return problems.empty();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  file.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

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
  std::vector<uint8_t> file;
  if (!BookFile(argc == 2 ? argv[1] : nullptr, file)) return 2;
  std::string why;
  const std::unique_ptr<qf::book::Book> book = qf::book::Book::FromFile(file, &why);
  if (!book) {
    std::cerr << (argc == 2 ? argv[1] : "the embedded book") << ": not a book: " << why << "\n";
    return 2;
  }

  qf::platform::PosixStateFile stateFile(qf::shell::kStateFileName);
  qf::drive::DriveSession session(*book, stateFile);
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
