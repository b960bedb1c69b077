// The bookc command and the source reader, on real folders and files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "compiler/compiler.h"
#include "compiler/open_book.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// Owns a fresh, empty folder under the system temp directory for one test and deletes it, with its
// contents, on destruction. The process id and a per-process counter make each name unique, so
// several folders in one test, or tests in parallel processes, never share a path.
class TempFolder {
public:
  TempFolder() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("bookc_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Clears whatever an earlier process with the same id left at this path, so the folder starts
    // empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  // Creates the parent folders first, so names such as "paragraphs/2.qf" work; binary mode keeps
  // "\r\n" and NUL bytes exactly as given.
  void Write(const std::string& name, const std::string& contents) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << contents;
  }
  // Lists only top-level entries; the tests compare this set to check that a command left exactly
  // the files it should.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename());
    return names;
  }

private:
  fs::path path_;
};

// A file that cannot be opened yields no characters, so it reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The exit code of one bookc run, or -1 when it did not exit normally, plus everything it wrote to
// standard error.
struct CommandRun {
  int exitCode = -1;
  std::string errors;
};

// `environment` goes before the command: `PATH=... `.
CommandRun RunBookc(const std::string& arguments, const TempFolder& scratch,
                    const std::string& environment = "") {
  // Standard error goes to a file in the scratch folder, which is removed before returning, so
  // Names() on that folder then shows only what bookc itself wrote.
  fs::path errors = scratch.path() / "stderr.txt";
  std::string command = environment + "'" + QF_BOOKC_PATH + "' " + arguments + " 2> '" +
                        errors.string() + "'";
  // std::system runs the line through the shell, hence the single-quoted paths; a leading
  // "NAME=value " assignment applies to this one command only.
  int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so a run ended any other way reports -1.
  CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors)};
  fs::remove(errors);
  return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Besides the header, one variable and paragraph 2, it writes a CMakeLists.txt and a non-.qf file
// under paragraphs; the source reader leaves out both.
void WriteSmallBook(const TempFolder& source) {
  source.Write("header.txt", "title: \"Small\"\n");
  source.Write("variables.txt", "0 number \"n\" 3\n");
  source.Write("paragraphs/2.qf", "Hello <l %0> <G>\n");
  source.Write("CMakeLists.txt", "not book source\n");
  source.Write("paragraphs/notes.txt", "not a paragraph\n");
}

// The output folder also serves as the scratch folder, so the name set afterwards shows that bookc
// wrote only the book file. The last check demands that the command's bytes equal an in-process
// CompileBook of the same folder.
TEST(BookcCommand, WritesTheBookFileAndNothingElse) {
  TempFolder source, out;
  WriteSmallBook(source);
  CommandRun run = RunBookc(Quoted(source.path()) + " " + Quoted(out.path() / "small.qfb"), out);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(out.Names(), std::set<std::string>{"small.qfb"});

  std::string bytes = ReadAll(out.path() / "small.qfb");
  std::vector<uint8_t> file(bytes.begin(), bytes.end());
  std::string why;
  auto book = book::Book::FromFile(file, &why);
  ASSERT_NE(book, nullptr) << why;
  EXPECT_EQ(book->header().bookTitle(), "Small");
  EXPECT_EQ(file, compiler::CompileBook(compiler::ReadBookSource(source.path(), nullptr)).file);
}

// The words a book's pictures say lie beside its book file, and open with it; a book
// compiled again without them leaves none of the earlier words there.
TEST(BookcCommand, WritesThePictureWordsBesideTheBookFile) {
  // The picture words go to a second file, the image name plus ".words", and OpenBook reads them
  // back from there.
  TempFolder source, out;
  source.Write("pictures.txt", "0 1704 15 16\n");
  source.Write("picture_words.txt", "0 line \"blue gem\"\n");
  source.Write("paragraphs/2.qf", "A gem: <v 0> <G>\n");
  const fs::path image = out.path() / "small.qfb";
  CommandRun run = RunBookc(Quoted(source.path()) + " " + Quoted(image), out);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(out.Names(), (std::set<std::string>{"small.qfb", "small.qfb.words"}));
  compiler::OpenedBook opened = compiler::OpenBook(image);
  ASSERT_NE(opened.book, nullptr);
  EXPECT_EQ(opened.book->pictureWords().Of(1704).inLineWords, "blue gem");

  // Compiling again into the same image path without picture_words.txt must delete the ".words"
  // file of the first run.
  fs::remove(source.path() / "picture_words.txt");
  run = RunBookc(Quoted(source.path()) + " " + Quoted(image), out);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(out.Names(), std::set<std::string>{"small.qfb"});
  opened = compiler::OpenBook(image);
  ASSERT_NE(opened.book, nullptr);
  EXPECT_TRUE(opened.book->pictureWords().empty());
}

// Source errors end with exit code 1; wrong argument counts or unusable paths end with exit code
// 2. In each case the output folder must stay empty.
TEST(BookcCommand, ExitCodesAndNoImageOnFailure) {
  struct Case {
    const char* what;
    const char* paragraph;  // markup of paragraphs/2.qf in the source folder
    std::string arguments;  // $SRC and $OUT are replaced
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"bad source", "<B", "$SRC $OUT/book.qfb", 1, "/paragraphs/2.qf:1:1: error: command never closed"},
      {"no arguments", "<G>", "", 2, "usage: bookc SOURCE_FOLDER IMAGE_FILE"},
      {"one argument", "<G>", "$SRC", 2, "usage:"},
      {"three arguments", "<G>", "$SRC $OUT/book.qfb extra", 2, "usage:"},
      {"no such folder", "<G>", "$SRC/missing $OUT/book.qfb", 2, "not a book source folder"},
      {"unwritable output", "<G>", "$SRC $OUT/missing/book.qfb", 2, "cannot write the book file"},
  };
  for (const Case& k : cases) {
    TempFolder source, out;
    source.Write("paragraphs/2.qf", k.paragraph);
    std::string arguments = k.arguments;
    // Both keys are four characters long, hence the fixed length 4 in replace; each occurrence is
    // swapped for the quoted folder path until none is left.
    for (auto [key, path] : {std::pair{"$SRC", &source.path()}, std::pair{"$OUT", &out.path()}})
      for (size_t at; (at = arguments.find(key)) != std::string::npos;)
        arguments.replace(at, 4, Quoted(*path));
    CommandRun run = RunBookc(arguments, out);
    EXPECT_EQ(run.exitCode, k.exitCode) << k.what << ": " << run.errors;
    // The expected text is searched for as a part, because real messages carry the temporary
    // folder's path in front of "/paragraphs/2.qf:1:1".
    EXPECT_NE(run.errors.find(k.message), std::string::npos) << k.what << ": " << run.errors;
    EXPECT_TRUE(out.Names().empty()) << k.what << ": no image or temporary file may be left";
  }
}

TEST(BookcCommand, WarningsArePrintedAndTheBookIsStillWritten) {
  TempFolder source, out;
  source.Write("paragraphs/2.qf", "<M \"Continue\" @243> <G>\n");
  source.Write("paragraphs/9.qf", "A page nothing leads to. <G>\n");
  CommandRun run = RunBookc(Quoted(source.path()) + " " + Quoted(out.path() / "b.qfb"), out);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(out.Names(), std::set<std::string>{"b.qfb"});
  const std::string folder = source.path().string();
  // Warnings are exact lines of the form path:line:column. Column 15 is the '@' of "@243":
  // counting from '<' as column 1 in `<M "Continue" @243>`, the quotes are at 4 and 13, the space
  // at 14.
  EXPECT_EQ(run.errors,
            folder + "/paragraphs/2.qf:1:15: warning: '@243' leads to paragraph 243, which has no file\n" +
                folder + "/paragraphs/9.qf:1:1: warning: paragraph 9 cannot be reached: no link, "
                         "menu entry, description or restart point leads to it\n");
}

// The map as DOT, and drawn by Graphviz when its dot program is there; nothing is left
// behind when it cannot be written or drawn.
TEST(BookcCommand, MapIsWrittenInTheFormatItsNameAsksFor) {
  // Each case writes paragraph 2, runs "bookc --map MAP_FILE SOURCE_FOLDER" and checks the exit
  // code and errors. It then checks either the map's first bytes or an empty output folder. In `<M
  // "Go" @3>` the '@' is column 9.
  struct Case {
    const char* what;
    const char* paragraph;
    const char* mapName;
    std::string environment;
    int exitCode;
    const char* begins;   // the map file's first bytes, when one must be written
    const char* message;  // in the errors
  };
  // A PATH naming a folder that does not exist hides the dot program from that one run.
  const std::string noDot = "PATH=/nonexistent ";
  const Case cases[] = {
      {"DOT", "<M \"Go\" @3> <G>", "map.dot", "", 0, "digraph \"\" {", ""},
      {"SVG", "<M \"Go\" @3> <G>", "map.svg", "", 0, "<?xml", ""},
      {"PNG", "<M \"Go\" @3> <G>", "map.png", "", 0, "\x89PNG", ""},
      {"DOT needs no Graphviz", "<M \"Go\" @3> <G>", "map.dot", noDot, 0, "digraph", ""},
      {"SVG without Graphviz", "<M \"Go\" @3> <G>", "map.svg", noDot, 2, nullptr,
       "'dot' program is not installed"},
      {"unknown format", "<G>", "map.txt", "", 2, nullptr, "a map is written as .dot, .svg or .png"},
      {"bad source", "<M \"Go\" @300> <G>", "map.dot", "", 1, nullptr,
       "/paragraphs/2.qf:1:9: error: '@300'"},
      {"warnings only", "<M \"Go\" @3> <G>", "map.dot", "", 0, "digraph",
       "/paragraphs/2.qf:1:9: warning: '@3' leads to paragraph 3, which has no file"},
  };
  for (const Case& k : cases) {
    TempFolder source, out;
    source.Write("paragraphs/2.qf", k.paragraph);
    CommandRun run = RunBookc("--map " + Quoted(out.path() / k.mapName) + " " + Quoted(source.path()),
                              out, k.environment);
    EXPECT_EQ(run.exitCode, k.exitCode) << k.what << ": " << run.errors;
    // An empty message is found at position 0 of any string, so cases with "" place no demand on
    // the errors.
    EXPECT_NE(run.errors.find(k.message), std::string::npos) << k.what << ": " << run.errors;
    // A null `begins` marks a case that must fail without leaving a map or a temporary file
    // behind.
    if (!k.begins) {
      EXPECT_TRUE(out.Names().empty()) << k.what << ": no map or temporary file may be left";
      continue;
    }
    EXPECT_EQ(out.Names(), std::set<std::string>{k.mapName}) << k.what;
    EXPECT_TRUE(ReadAll(out.path() / k.mapName).starts_with(k.begins)) << k.what;
  }
  // Argument lists that do not fit the map form, "--help" with an extra argument among them, exit
  // with code 2 and print the map usage line.
  TempFolder out;
  for (const char* arguments : {"--map", "--map only.dot", "--map a.dot b c", "--help x"}) {
    CommandRun run = RunBookc(arguments, out);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.errors.find("bookc --map MAP_FILE SOURCE_FOLDER"), std::string::npos) << arguments;
  }
}

TEST(BookcSource, ReadsTheTablesAndParagraphFilesOnly) {
  TempFolder source;
  // The length is given because the markup holds a NUL byte; without it the string would end
  // before "tail". Both the "\r\n" and the NUL must come back unchanged.
  const std::string markup("line one\r\n<G>\0tail", 18);
  source.Write("header.txt", "title: \"T\"\n");
  source.Write("paragraphs/007.qf", markup);
  source.Write("paragraphs/readme.md", "#");
  source.Write("CMakeLists.txt", "#");
  source.Write("notes.txt", "#");
  std::vector<std::string> errors;
  compiler::BookSource read = compiler::ReadBookSource(source.path(), &errors);
  EXPECT_TRUE(errors.empty());
  // Only header.txt and the .qf file are kept, keyed by their path inside the folder and with
  // "007" as written. The .md under paragraphs, CMakeLists.txt and notes.txt are dropped.
  std::map<std::string, std::string> expected{{"header.txt", "title: \"T\"\n"},
                                              {"paragraphs/007.qf", markup}};
  EXPECT_EQ(read.files, expected);

  // The errors vector is reused; it was empty after the first read, so its one entry comes from
  // the missing folder.
  compiler::ReadBookSource(source.path() / "missing", &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not a book source folder"), std::string::npos);
}

// The book built into the program must equal, byte for byte, a fresh compile of the Glimmerdeep
// source, both the book file and its picture words.
TEST(EmbeddedBook, IsTheCompiledSourceOfGlimmerdeep) {
  std::vector<std::string> errors;
  compiler::CompileResult fresh = compiler::CompileBook(compiler::ReadBookSource(QF_GLIMMERDEEP_SOURCE, &errors));
  ASSERT_TRUE(errors.empty());
  ASSERT_TRUE(fresh.ok());
  std::span<const uint8_t> embedded = book::EmbeddedBookFile();
  EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), fresh.file.begin(), fresh.file.end()));
  std::span<const uint8_t> words = book::EmbeddedPictureWords();
  EXPECT_TRUE(std::equal(words.begin(), words.end(), fresh.pictureWords.begin(), fresh.pictureWords.end()));
  // The embedded bytes must start on a four-byte boundary, and Book::FromFile must accept them in
  // place.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(embedded.data()) % 4, 0u);
  std::string why;
  EXPECT_NE(book::Book::FromFile(embedded, &why), nullptr) << why;
}

}  // namespace
}  // namespace qf::test
