#pragma once
// The reader on the headless platform, driven by text commands: what the headless driver
// runs, and what tests use to play a book through the whole program.
#include <string>
#include <string_view>

#include "book/book.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "shell/reader.h"

namespace qf::drive {

class DriveSession {
public:
  DriveSession(const book::Book& book, platform::StateFile& file);
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  // Takes the reading from the state file and opens the window on its first page. False
  // when another copy holds the file; `out` then says so.
  bool Open(std::string& out);
  // Runs one command line and appends what it prints. False once the run has ended.
  bool Run(std::string_view line, std::string& out);
  // Ends the run as Exit does: the reading is written back. Returns the exit code, which
  // says whether the reading could be saved.
  int Finish();
  // After Finish: an error line saying why the reading could not be saved, or nothing.
  std::string SaveFailureLine() const;

  platform::HeadlessPlatform& platform() { return platform_; }
  shell::Reader& reader() { return reader_; }

private:
  void Page(std::string& out);
  bool Click(std::string_view caption, std::string& out);
  bool Press(std::string_view row, std::string& out);
  bool Type(std::string_view arguments, std::string& out);
  bool Menu(std::string_view name, std::string& out);
  bool ToolbarButton(std::string_view name, std::string& out);
  bool Key(std::string_view name, std::string& out);
  bool Answer(std::string_view answer, std::string& out);
  bool Check(std::string_view state, std::string& out);
  bool Seed(std::string_view number, std::string& out);
  void PressRow(int row);
  void Settle();

  platform::HeadlessPlatform platform_;
  platform::StateFile& file_;
  shell::Reader reader_;
  size_t messagesShown_ = 0;
  bool ended_ = false;
};

}  // namespace qf::drive
