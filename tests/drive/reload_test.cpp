// The driver's `reload`: an author's source folder read again between commands, and what
// became of each edition, printed in the driver's own format beside the page it leaves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "shell/book_argument.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// One folder per process, named by its id and removed on destruction. The constructor writes a
// book whose paragraph 2 prints coins and offers a "Take five" button.
class SourceFolder {
public:
  SourceFolder() : path_(fs::temp_directory_path() / ("reload_test_" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    Write("header.txt", "title: \"Reload\"\nshell_page: 0\n");
    Write("variables.txt", "0 number \"coins\" 9\n");
    Write("paragraphs/2.qf", "Coins<l %0>. <R %0 5 \"Take five\" @2> <G>\n");
  }
  ~SourceFolder() { fs::remove_all(path_); }
  void Write(const std::string& name, const std::string& contents) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << contents;
  }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// Runs one command line and returns everything the session wrote for it.
std::string Say(drive::DriveSession& session, const std::string& line) {
  std::string out;
  session.Run(line, out);
  return out;
}

TEST(DriveReload, EachEditionIsTakenKeptOrRefusedAsTheShellDecides) {
  SourceFolder folder;
  MemoryStateFile file;
  drive::DriveSession session(shell::OpenBookArgument(folder.path().string()), file);
  std::string out;
  ASSERT_TRUE(session.Open(out)) << out;
  Say(session, "click Take five");
  ASSERT_NE(Say(session, "page").find("text \"Coins 5. \""), std::string::npos);

  struct Step {
    const char* what;
    const char* file;
    const char* contents;  // null: nothing saved
    const char* answer;    // the first lines `reload` prints
    const char* page;      // the page shows this afterwards
    const char* coins;     // `vars` prints this line for %0
  };
  // The steps run in order on one session, each building on the last. The reading's coins stay 5
  // through the kept and refused editions, and only the change in the variables' shape restarts
  // it, at 0.
  const Step steps[] = {
      {"nothing saved", nullptr, nullptr, "edition unchanged\n", "text \"Coins 5. \"", "%0 5 "},
      {"a page edited", "paragraphs/2.qf", "Gold<l %0>. <R %0 5 \"Take five\" @2> <G>\n", "edition kept\n",
       "text \"Gold 5. \"", "%0 5 "},
      {"a page that does not compile", "paragraphs/2.qf", "Gold <B broken <G>\n",
       "edition refused\nheadline \"The book does not compile; the last good one stays on the page.\"\n"
       "detail \"",
       "text \"Gold 5. \"", "%0 5 "},
      {"the fault mended", "paragraphs/2.qf", "Silver<l %0>. <G>\n", "edition kept\n", "text \"Silver 5. \"", "%0 5 "},
      {"the variables change shape", "variables.txt", "0 number \"coins\" 9\n1 number \"gems\" 3\n",
       "edition restarted\nheadline \"The book's variables changed, so the reading cannot carry over: the book "
       "starts again at its beginning.\"\n",
       "text \"Silver 0. \"", "%0 0 "},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.contents) folder.Write(step.file, step.contents);
    const std::string answer = Say(session, "reload");
    // Only the start is compared, so the refusal's detail text after `detail "` is left open.
    EXPECT_TRUE(answer.starts_with(step.answer)) << answer;
    const std::string page = Say(session, "page");
    EXPECT_NE(page.find(step.page), std::string::npos) << page;
    EXPECT_NE(Say(session, "vars").find(step.coins), std::string::npos);
  }
  // A refusal names the file and line, so an editor can jump to it.
  folder.Write("paragraphs/2.qf", "Gold <B broken <G>\n");
  // The path followed by ":1:" shows that the refusal points at the broken page's first line.
  EXPECT_NE(Say(session, "reload").find((folder.path() / "paragraphs/2.qf:1:").string()), std::string::npos);
}

TEST(DriveReload, ABookWithoutASourceFolderHasNothingToReload) {
  MemoryStateFile file;
  // An empty argument opens the embedded book, which has no source folder.
  drive::DriveSession session(shell::OpenBookArgument(""), file);
  std::string out;
  ASSERT_TRUE(session.Open(out)) << out;
  const std::string before = Say(session, "page");
  EXPECT_EQ(Say(session, "reload"), "error: reload reads a book's source folder: start the driver with one\n");
  // The failed reload leaves the page exactly as it was.
  EXPECT_EQ(Say(session, "page"), before);
}

}  // namespace
}  // namespace qf::test
