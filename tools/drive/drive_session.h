#pragma once
// The reader on the headless platform, driven by text commands: what the headless driver
// runs, and what tests use to play a book through the whole program.
#include <string>
#include <string_view>

#include "book/book.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "shell/book_argument.h"
#include "shell/book_edition.h"
#include "shell/reader.h"

namespace qf::drive {

class DriveSession {
public:
  // A book its caller keeps for the whole run.
  DriveSession(const book::Book& book, platform::StateFile& file);
  // A book opened from the command line; a source folder can be read again (`reload`).
  DriveSession(shell::OpenedBook opened, platform::StateFile& file);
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
  // The reader of the edition being read: `reload` may bring a new one.
  shell::Reader& reader() { return live_.reader(); }
  const shell::Reader& reader() const { return live_.reader(); }

private:
  // A verb of the command language: reads the rest of its line, appends what it prints,
  // and returns what went wrong (empty when it ran).
  using Handler = std::string (DriveSession::*)(std::string_view arguments, std::string& out);
  struct Verb {
    std::string_view name;
    Handler handler;
  };
  static const Verb kVerbs[];

  std::string Page(std::string_view, std::string& out);
  std::string Click(std::string_view caption, std::string& out);
  std::string Press(std::string_view row, std::string& out);
  std::string Type(std::string_view arguments, std::string& out);
  std::string Menu(std::string_view name, std::string& out);
  std::string ToolbarButton(std::string_view name, std::string& out);
  std::string Key(std::string_view name, std::string& out);
  std::string Tick(std::string_view, std::string& out);
  std::string Answer(std::string_view answer, std::string& out);
  std::string Check(std::string_view state, std::string& out);
  std::string Vars(std::string_view, std::string& out);
  std::string Seed(std::string_view number, std::string& out);
  std::string Quit(std::string_view, std::string& out);
  std::string Echo(std::string_view text, std::string& out);
  std::string Reload(std::string_view, std::string& out);
  std::string Said(std::string_view, std::string& out);
  void PressRow(int row);
  void Settle();
  void SetUp();
  shell::PlatformParts Parts();
  shell::LiveBook::Attach Attach();

  platform::HeadlessPlatform platform_;
  platform::StateFile& file_;
  shell::LiveBook live_;
  size_t messagesShown_ = 0;
  bool ended_ = false;
};

}  // namespace qf::drive
