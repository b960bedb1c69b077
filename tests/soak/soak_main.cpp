// soak [--book guessing|embedded] [--games N] [--actions M]: plays N games in one process,
// each a driver session of its own over one state file kept in memory, as a reader who
// comes back day after day: the guessing book's rounds won by a solver (the default), or
// M random actions in the embedded book. Fails on a game that does not reach its end, on
// any misuse the platform saw, on a state file that is not a whole block after a game,
// and, from 1,000 games on and outside the address sanitizer, when resident memory after
// game 1,000 differs by more than 1 MiB from after game 10. Leaks are the sanitizer's to
// report at exit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/state_block.h"
#include "tests/soak/guessing_book.h"
#include "tests/soak/players.h"
#include "tests/support/memory_state_file.h"
#include "compiler/compiler.h"

#if defined(__SANITIZE_ADDRESS__)
#define QF_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QF_UNDER_ASAN 1
#endif
#endif

namespace {

struct Options {
  bool embedded = false;
  int games = 1000;
  int actions = 200;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i], value = argv[i + 1];
    if (name == "--book" && (value == "guessing" || value == "embedded")) {
      options.embedded = value == "embedded";
    } else if (name == "--games") {
      options.games = std::atoi(argv[i + 1]);
    } else if (name == "--actions") {
      options.actions = std::atoi(argv[i + 1]);
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.games > 0 && options.actions > 0;
}

std::unique_ptr<qf::book::Book> LoadBook(bool embedded) {
  std::string why;
  if (embedded) return qf::book::Book::FromFile(qf::book::EmbeddedBookFile(), &why);
  const qf::compiler::CompileResult compiled = qf::compiler::CompileBook({qf::soak::GuessingBookSource()});
  for (const std::string& error : compiled.errors) std::fprintf(stderr, "%s\n", error.c_str());
  return compiled.ok() ? qf::book::Book::FromFile(compiled.file, &why) : nullptr;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool Whole(const std::vector<uint8_t>& state) {
  return state.size() == size_t(qf::book::StateBlock::kSize) &&
         qf::book::ConstBytes(state).U32(qf::book::StateBlock::kMarker) == qf::book::StateBlock::kMarkerValue;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: soak [--book guessing|embedded] [--games N] [--actions M]\n");
    return 2;
  }
  const std::unique_ptr<qf::book::Book> book = LoadBook(options.embedded);
  if (!book) return 2;
  qf::test::MemoryStateFile file;
  long rssAfter10 = 0, rssAfter1000 = 0;
  int won = 0, commands = 0;
  for (int game = 1; game <= options.games; ++game) {
    qf::drive::DriveSession session(*book, file);
    std::string out;
    if (!session.Open(out)) {
      std::fprintf(stderr, "game %d: the state file is refused\n", game);
      return 1;
    }
    const uint32_t seed = (uint32_t(game) * 2654435761u) & 0x7FFFFFFF;  // the driver takes an int
    const qf::soak::Game result = options.embedded ? qf::soak::ReadAtRandom(session, seed, options.actions)
                                                   : qf::soak::SolveGuessingRound(session, seed, game % 10 == 0);
    if (!result.finished) {
      std::fprintf(stderr, "game %d did not end: %s\n", game, result.problem.c_str());
      return 1;
    }
    if (!session.platform().faults.empty()) {
      std::fprintf(stderr, "game %d: %s\n", game, session.platform().faults.front().c_str());
      return 1;
    }
    if (!Whole(file.contents)) {
      std::fprintf(stderr, "game %d left no whole state file\n", game);
      return 1;
    }
    won += result.won;
    commands += result.commands;
    if (game == 10) rssAfter10 = ResidentKiB();
    if (game == 1000) rssAfter1000 = ResidentKiB();
  }
  std::printf("%d games (%s), %d won, %d commands; resident memory after game 10: %ld KiB", options.games,
              options.embedded ? "embedded book, random reader" : "guessing book, solver", won, commands, rssAfter10);
  if (rssAfter1000)
    std::printf(", after game 1,000: %ld KiB (drift %+ld KiB)", rssAfter1000, rssAfter1000 - rssAfter10);
  std::printf(", at the end: %ld KiB\n", ResidentKiB());
#ifndef QF_UNDER_ASAN
  if (rssAfter1000 && std::labs(rssAfter1000 - rssAfter10) > 1024) {
    std::fprintf(stderr, "resident memory drifted by more than 1 MiB between games 10 and 1,000\n");
    return 1;
  }
#endif
  return 0;
}
