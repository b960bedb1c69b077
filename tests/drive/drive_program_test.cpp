// The headless driver as its own program, each run in a scratch folder of its own: what
// it prints, the state file it leaves, the books it plays, and how it takes input that
// is not a command.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/state_block.h"
#include "shell/ids.h"
#include "shell/state_file_name.h"
#include "tests/support/damaged_books.h"
#include "tests/support/fixture_book.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, with no newline translation.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Single quotes keep a path with spaces, such as "no such book", as one shell word.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A final line without a newline is still kept, and a trailing newline adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh folder under the system temporary directory, removed on destruction. It is named from
// the process id and a per-process counter, so two Scratch objects in one run, or two test
// processes side by side, do not share a folder.
class Scratch {
public:
  Scratch() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("drive_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Clears anything left behind by an earlier process that had the same id.
    fs::remove_all(path_);
    fs::create_directories(path_ / "run");
  }
  ~Scratch() { fs::remove_all(path_); }
  // Where the driver runs: its current directory, which holds the state file only.
  fs::path run() const { return path_ / "run"; }
  // Where the small book below keeps its reading.
  fs::path stateFile() const;
  // Makes any parent folders the name needs, such as "book/paragraphs", then writes the bytes
  // unchanged and returns the full path.
  fs::path Write(const std::string& name, const std::string& contents) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << contents;
    return path_ / name;
  }
  fs::path path() const { return path_; }

private:
  fs::path path_;
};

// exitCode stays -1 when the driver did not exit normally, for example when a signal ended it.
struct DriveRun {
  int exitCode = -1;
  std::string out;
  std::string errors;
};

// Runs the built driver through the shell from the run folder, so its state file lands there.
// Input comes from a file, and standard output and error go to files that are read back after the
// driver ends.
DriveRun Drive(const Scratch& scratch, const std::string& input, const std::string& arguments = "") {
  const fs::path in = scratch.Write("in.txt", input);
  const fs::path out = scratch.path() / "out.txt", errors = scratch.path() / "errors.txt";
  const std::string command = "cd " + Quoted(scratch.run()) + " && " + Quoted(QF_DRIVE_PATH) + " " + arguments +
                              " < " + Quoted(in) + " > " + Quoted(out) + " 2> " + Quoted(errors);
  const int status = std::system(command.c_str());
  // std::system returns a wait status, so WIFEXITED and WEXITSTATUS pick the exit code out of it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(errors)};
}

// A small book that opens on its story (no splash) and leads from paragraph 2 to 10.
const std::map<std::string, std::string> kSmallBook = {
    {"header.txt", "title: \"Small\"\nshell_page: 0\n"},
    {"variables.txt", "0 number \"Coins\" 9\n"},
    {"paragraphs/2.qf", "Hello <R %0 4> <M \"On\" 9> <G>\n"},
    {"paragraphs/10.qf", "Ten <l %0> <G>\n"},
};

// A book other than the embedded one keeps its reading in a file named from its header.
fs::path Scratch::stateFile() const {
  // Compiles the small book again on every call only to learn the state file name its header
  // gives. "none" keeps the path defined if compiling fails.
  const std::unique_ptr<book::Book> small = CompileFixture(kSmallBook);
  return run() / (small ? shell::StateFileNameFor(small->header()) : std::string("none"));
}

// Lays the files out as a source folder under scratch/book and returns that folder to pass as the
// driver's argument.
fs::path WriteBook(const Scratch& scratch, const std::map<std::string, std::string>& files) {
  for (const auto& [name, contents] : files) scratch.Write("book/" + name, contents);
  return scratch.path() / "book";
}

// Reads the first two bytes of the state file as a little-endian int16, so bytes 0x0A 0x00 give
// 10. Fewer than two bytes give -1.
int16_t SavedParagraph(const Scratch& scratch) {
  const std::string bytes = ReadAll(scratch.stateFile());
  if (bytes.size() < 2) return -1;
  return int16_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
}

// ---- What a session prints ------------------------------------------------------------

const std::string kQuotedText = R"("(\\.|[^"\\])*")";
// The header that starts each page: mode, return paragraph, shell page and the three toolbar
// buttons' states. Any of the numbers may be negative.
const std::regex kHeaderLine(
    R"(paragraph -?\d+ mode (story|aside) returnParagraph -?\d+ shellPage -?\d+ toolbar Rtrn:(on|off) Prev:(on|off) Next:(on|off))");
// One line per display item. Quoted texts allow backslash escapes, and a button carries either a
// quoted label or a picture.
const std::regex kItemLine("(text|title|message) " + kQuotedText +
                           R"(|bold (on|off)|align (left|centre|right)|break|paragraph break|tab)" +
                           R"(|picture \d+ (inline|own)|button \d+ ()" + kQuotedText + R"(|picture \d+)|edit \d+ \d+)");
// One line per variable: its index, two numbers, its quoted name, then either quoted text or a
// picture.
const std::regex kVariableLine(R"(%\d+ -?\d+ \d+ )" + kQuotedText + " (" + kQuotedText + R"(|picture -?\d+))");

// The answers to a session's commands, cut at its "echo --" lines.
std::vector<std::vector<std::string>> Answers(const std::string& out) {
  // Starts with one group so that lines before the first "--" have a place. Four echoes therefore
  // give five groups, and the last holds what follows the final echo.
  std::vector<std::vector<std::string>> answers(1);
  for (const std::string& line : SplitLines(out)) {
    if (line == "--") {
      answers.emplace_back();
    } else {
      answers.back().push_back(line);
    }
  }
  return answers;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs the embedded book with no argument. Each tick steps shellPage down, from 2 to 1 to 0.
// toolbar Next then turns to the opening paragraph's page, and vars lists the variables.
TEST(DriveProgram, ASessionThroughTheSplashPrintsEveryPageInTheDocumentedFormat) {
  Scratch scratch;
  const DriveRun run = Drive(scratch,
                             "page\necho --\ntick\npage\necho --\ntick\npage\necho --\n"
                             "toolbar Next\npage\necho --\nvars\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const auto answers = Answers(run.out);
  ASSERT_EQ(answers.size(), 5u) << run.out;

  // The first four groups are pages: one header line, then item lines only.
  for (size_t k = 0; k < 4; ++k) {
    ASSERT_FALSE(answers[k].empty());
    EXPECT_TRUE(std::regex_match(answers[k][0], kHeaderLine)) << answers[k][0];
    for (size_t row = 1; row < answers[k].size(); ++row)
      EXPECT_TRUE(std::regex_match(answers[k][row], kItemLine)) << "page " << k << ": " << answers[k][row];
  }
  const auto& presents = answers[0];
  EXPECT_EQ(presents[0], "paragraph 2 mode story returnParagraph 2 shellPage 2 toolbar Rtrn:off Prev:off Next:off");
  EXPECT_TRUE(Holds(presents, "picture 1708 own"));
  EXPECT_TRUE(Holds(presents, "text \"Presents\""));
  const auto& title = answers[1];
  EXPECT_EQ(title[0], "paragraph 2 mode story returnParagraph 2 shellPage 1 toolbar Rtrn:off Prev:off Next:off");
  EXPECT_TRUE(Holds(title, "picture 1712 own"));
  EXPECT_TRUE(Holds(title, "text \"Glimmerdeep\""));
  const auto& about = answers[2];
  EXPECT_EQ(about[0], "paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:on Next:on");
  EXPECT_EQ(about.back(), "button 0 \"INSTRUCTIONS\"");
  const auto& story = answers[3];
  // Only the start of this header is fixed; the rest of what Next shows is not asserted.
  EXPECT_EQ(story[0].rfind("paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:off", 0), 0u)
      << story[0];
  EXPECT_GT(story.size(), 1u) << "the opening paragraph has a page";

  const auto& vars = answers[4];
  // One line per variable of the embedded book, numbered from %0 with no gaps, as the loop checks.
  ASSERT_EQ(vars.size(), 149u);
  for (size_t v = 0; v < vars.size(); ++v) {
    EXPECT_TRUE(std::regex_match(vars[v], kVariableLine)) << vars[v];
    EXPECT_EQ(vars[v].rfind("%" + std::to_string(v) + " ", 0), 0u) << vars[v];
  }
}

// ---- The state file and the books it plays ---------------------------------------------

TEST(DriveProgram, QuitLeavesTheStateFileAndTheNextRunResumesThere) {
  Scratch scratch;
  const fs::path book = WriteBook(scratch, kSmallBook);
  // quit writes the state file and ends the run, so the echo after it prints nothing.
  const DriveRun first = Drive(scratch, "page\nclick On\nquit\necho after quit\n", Quoted(book));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(first.out,
            "paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
            "text \"Hello \"\nbutton 0 \"On\"\n")
      << "nothing runs after quit";
  // The state file holds exactly one state block.
  EXPECT_EQ(fs::file_size(scratch.stateFile()), size_t(book::StateBlock::kSize));
  EXPECT_EQ(SavedParagraph(scratch), 10);

  // The second run starts at paragraph 10 with Coins at 4, carried over from the file written at
  // quit.
  const DriveRun second = Drive(scratch, "page\nvars\n", Quoted(book));
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(second.out,
            "paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
            "text \"Ten  4\"\n"
            "%0 4 4 \"Coins\" \" 4\"\n");
}

TEST(DriveProgram, EachBookKeepsItsReadingInAFileOfItsOwn) {
  Scratch scratch;
  const fs::path book = WriteBook(scratch, kSmallBook);
  // The small book's run leaves paragraph 10 in its own file. The embedded run then writes the
  // file named by shell::kStateFileName beside it, without touching the first.
  const DriveRun small = Drive(scratch, "click On\nquit\n", Quoted(book));
  ASSERT_EQ(small.exitCode, 0) << small.errors;
  const DriveRun embedded = Drive(scratch, "quit\n");
  ASSERT_EQ(embedded.exitCode, 0) << embedded.errors;
  EXPECT_EQ(SavedParagraph(scratch), 10) << "the embedded book left the small book's reading alone";
  const fs::path glimmerdeep = scratch.run() / shell::kStateFileName;
  ASSERT_TRUE(fs::exists(glimmerdeep));
  EXPECT_NE(glimmerdeep, scratch.stateFile());
  EXPECT_EQ(fs::file_size(glimmerdeep), size_t(book::StateBlock::kSize));
}

TEST(DriveProgram, EndOfInputAndExitEndTheRunAsQuitDoes) {
  // An empty ending closes input right after the click. The other ending uses menu Exit, after
  // which the echo must not print.
  for (const std::string ending : {"", "menu Exit\necho after exit\n"}) {
    Scratch scratch;
    const fs::path book = WriteBook(scratch, kSmallBook);
    const DriveRun run = Drive(scratch, "click On\n" + ending, Quoted(book));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.out, "") << "ended by " << ending;
    ASSERT_TRUE(fs::exists(scratch.stateFile()));
    EXPECT_EQ(fs::file_size(scratch.stateFile()), size_t(book::StateBlock::kSize));
    EXPECT_EQ(SavedParagraph(scratch), 10) << "ended by " << ending;
  }
}

TEST(DriveProgram, PlaysACompiledBookFileLikeItsSourceFolder) {
  Scratch scratch;
  // The compiled book's bytes are written as a .qfb file and passed to the driver in place of the
  // source folder.
  const std::vector<uint8_t> file = CompileFixtureFile(kSmallBook);
  ASSERT_FALSE(file.empty());
  const fs::path bookFile = scratch.Write("small.qfb", std::string(file.begin(), file.end()));
  const DriveRun run = Drive(scratch, "click On\npage\n", Quoted(bookFile));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.out,
            "paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
            "text \"Ten  4\"\n");
}

// A book file is anyone's: one it cannot read is refused in one line that names it and
// says why, before any reading starts.
TEST(DriveProgram, ABookFileItCannotReadIsRefusedInOneLine) {
  Scratch scratch;
  const std::vector<uint8_t> good = CompileFixtureFile(kSmallBook);
  ASSERT_FALSE(good.empty());
  // Each damaged variant comes with the reason the driver must print. Each must be refused with
  // exit code 2, nothing on standard output and no state file.
  for (const DamagedBook& damaged : DamagedBooks(good)) {
    const fs::path file = scratch.Write(damaged.name, std::string(damaged.bytes.begin(), damaged.bytes.end()));
    const DriveRun run = Drive(scratch, "page\nquit\n", Quoted(file));
    EXPECT_EQ(run.exitCode, 2) << damaged.name;
    EXPECT_EQ(run.out, "") << damaged.name;
    EXPECT_EQ(run.errors, file.string() + ": not a book: " + damaged.reason + "\n");
    EXPECT_TRUE(fs::is_empty(scratch.run())) << damaged.name << ": no state file is made";
  }
}

TEST(DriveProgram, ABrokenSourceExitsTwoWithTheCompilersFileAndLineMessages) {
  Scratch scratch;
  std::map<std::string, std::string> files = kSmallBook;
  files["paragraphs/10.qf"] = "Ten <l %5> <G>\n<\n";
  const fs::path book = WriteBook(scratch, files);
  const DriveRun run = Drive(scratch, "page\nquit\n", Quoted(book));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> messages = SplitLines(run.errors);
  ASSERT_EQ(messages.size(), 2u) << run.errors;
  EXPECT_EQ(messages[0].rfind((book / "paragraphs/10.qf:1:").string(), 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("%5"), std::string::npos) << "the message quotes the offending text";
  EXPECT_EQ(messages[1].rfind((book / "paragraphs/10.qf:2:").string(), 0), 0u) << messages[1];
  EXPECT_TRUE(fs::is_empty(scratch.run())) << "no reading starts for a book that does not compile";

  // A path that does not exist also exits with 2 and names the path in its error.
  const DriveRun missing = Drive(scratch, "", Quoted(scratch.path() / "no such book"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("no such book"), std::string::npos) << missing.errors;
}

// Reads the byte at StateBlock::kSoundOn. A file too short to hold it gives 0xff, which cannot be
// mistaken for 0 or 1.
uint8_t SavedSoundOn(const Scratch& scratch) {
  const std::string bytes = ReadAll(scratch.stateFile());
  return bytes.size() > size_t(book::StateBlock::kSoundOn) ? uint8_t(bytes[book::StateBlock::kSoundOn]) : 0xff;
}

TEST(DriveProgram, TheSoundBoxTogglesWhenClickedOrIsSetByCheck) {
  Scratch scratch;
  const fs::path book = WriteBook(scratch, kSmallBook);
  // Each Drive is a new process resuming from the same state file, so the second session starts
  // with the sound the first one turned off, and check on sets it back on.
  Drive(scratch, "menu Sounds\nclick Sound\nclick Ok\nquit\n", Quoted(book));
  EXPECT_EQ(SavedSoundOn(scratch), 0) << "a click takes the box from on to off";
  Drive(scratch, "menu Sounds\ncheck on\ntoolbar Rtrn\nquit\n", Quoted(book));
  EXPECT_EQ(SavedSoundOn(scratch), 1);
}

// ---- Input that is not a command -------------------------------------------------------

// Each run draws once, on the page the button leads to, in a folder of its own. The seed
// is the clock's milliseconds over 60 at the first draw: runs from the clock are repeated
// until two differ (the clock moves on between runs), seeded runs must all be alike.
TEST(DriveProgram, ChanceIsSeededFromTheClockUnlessASeedIsGiven) {
  // Paragraph 2's button leads to paragraph 10, which fills Roll and prints it. This is the single
  // draw of each run.
  const std::map<std::string, std::string> book = {
      {"header.txt", "title: \"Dice\"\nshell_page: 0\n"},
      {"variables.txt", "0 number \"Roll\" 32767\n"},
      {"paragraphs/2.qf", "<M \"Roll\" 9><G>\n"},
      {"paragraphs/10.qf", "<R %0 z>Rolled <l %0><G>\n"},
  };
  // Each roll runs a fresh process in its own scratch folder, so no state file carries a roll from
  // one run to the next. It returns the "text \"Rolled ..." line.
  const auto roll = [&](const std::string& input) {
    Scratch scratch;
    const DriveRun result = Drive(scratch, input, Quoted(WriteBook(scratch, book)));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    for (const std::string& line : SplitLines(result.out))
      if (line.rfind("text \"Rolled ", 0) == 0) return line;
    ADD_FAILURE() << "no roll in:\n" << result.out;
    return std::string();
  };
  std::set<std::string> seeded;
  for (int run = 0; run < 3; ++run) seeded.insert(roll("seed 7\npress 0\npage\nquit\n"));
  EXPECT_EQ(seeded.size(), 1u) << "seed 7 makes every run alike";

  std::set<std::string> fromClock;
  // Stops as soon as two rolls differ, and stops after any failure so that a broken driver is not
  // started 200 times.
  for (int run = 0; run < 200 && fromClock.size() < 2 && !HasFailure(); ++run)
    fromClock.insert(roll("press 0\npage\nquit\n"));
  EXPECT_EQ(fromClock.size(), 2u) << "200 runs, every one seeded alike";
}

TEST(DriveProgram, EachBadLineGetsOneErrorLineAndTheRunGoesOn) {
  struct Bad {
    std::string line;
    std::string error;
  };
  // Each bad line is followed by "echo ok", so the output shows that the error took exactly one
  // line and that the next command still ran. The NUL lines are built with an explicit length,
  // because a literal alone would end at its first NUL. The 5000-byte line is over the 4096-byte
  // limit.
  const Bad bad[] = {
      {"turn the page", "error: unknown command \"turn\""},
      {"press 7", "error: no button row 7 on this page"},
      {"press one", "error: no button row one on this page"},
      {"type 0 gold", "error: no edit box row 0 on this page"},
      {"click Off", "error: no button \"Off\" on this page"},
      {"menu Save", "error: no menu item \"Save\""},
      {"toolbar Home", "error: no toolbar button \"Home\""},
      {"key Left", "error: no key \"Left\""},
      {"tick", "error: no timer is running"},
      {"check on", "error: no check box on this page"},
      {"answer maybe", "error: answer YES or NO"},
      {"seed many", "error: seed takes a whole number"},
      {std::string(5000, 'x'), "error: a command line may hold at most 4096 bytes"},
      {std::string("echo a\0b", 8), "error: a command may not hold a NUL byte"},
      {std::string("\0", 1), "error: a command may not hold a NUL byte"},
  };
  std::string input, expected;
  for (const Bad& b : bad) {
    input += b.line + "\necho ok\n";
    expected += b.error + "\nok\n";
  }
  // Blank lines are passed over, and an indented command still runs.
  input += "\n   \n  click On\npage\n";
  // The blank and whitespace-only lines print nothing, and the indented click still takes the book
  // to paragraph 10.
  expected += "paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off\n"
              "text \"Ten  4\"\n";

  Scratch scratch;
  const fs::path book = WriteBook(scratch, kSmallBook);
  const DriveRun run = Drive(scratch, input, Quoted(book));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Compared line by line, so a missing or extra error line fails here.
  EXPECT_EQ(SplitLines(run.out), SplitLines(expected));
  // No quit is given, so this state file is the one written when input ran out.
  EXPECT_EQ(fs::file_size(scratch.stateFile()), size_t(book::StateBlock::kSize)) << "written at the end of input";
  EXPECT_EQ(SavedParagraph(scratch), 10);
}

}  // namespace
}  // namespace qf::test
