#pragma once
// The embedded book played in process through the headless driver's session, read back
// from what the driver prints for `page` and `vars`, with the reading kept in a state file
// held in memory. A run can be ended, its state file changed, and a new run opened on it,
// as a reader who quits and comes back would find it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/reading.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace qf::playthrough {

const book::Book& Glimmerdeep();
// The bitmap a book picture is shown with, as `page` names it.
int Resource(int picture);

struct PageItem {
  std::string kind;    // as printed: "text", "title", "picture", "button", "break", ...
  std::string text;    // text, title, or a button's caption
  int resource = 0;    // picture, picture button
  int row = -1;        // button
  bool inLine = false; // picture
};

struct PageView {
  int paragraph = 0;
  bool story = false;
  int returnParagraph = 0;
  bool returnOn = false, prevOn = false, nextOn = false;
  std::vector<PageItem> items;
  std::vector<std::string> messages;

  bool HasButton(std::string_view caption) const;
  std::vector<std::string> Captions() const;  // text buttons, in row order
  std::vector<int> PictureButtons() const;    // resources of the picture buttons, in row order
  std::vector<int> Pictures() const;          // resources of the pictures that are no buttons
  std::string Text() const;                   // the words of every text and title
};

struct VariableView {
  int value = 0;
  int possessed = 0;
  std::string name;
  std::string printed;  // a text without its quotes; "picture RES" for a picture
};
using Variables = std::vector<VariableView>;

class BookSession {
public:
  explicit BookSession(test::MemoryStateFile& file);
  ~BookSession();
  BookSession(const BookSession&) = delete;
  BookSession& operator=(const BookSession&) = delete;

  PageView Page();
  Variables Vars();
  int Value(int variable) { return Vars().at(size_t(variable)).value; }

  // A driver command; a line of "error:" from it fails the test.
  void Run(std::string_view command);
  void Click(std::string_view caption) { Run("click " + std::string(caption)); }
  void Press(int row) { Run("press " + std::to_string(row)); }
  void Toolbar(std::string_view name) { Run("toolbar " + std::string(name)); }
  void Menu(std::string_view name) { Run("menu " + std::string(name)); }
  // Ends the run as Exit does: the state file is written.
  void Quit();

private:
  drive::DriveSession session_;
  bool open_ = false;
};

// Changes the reading a state file holds, as a test sets up where a run starts.
void EditState(test::MemoryStateFile& file, const std::function<void(book::Reading&)>& edit);
// The run resumes on `paragraph` in story mode.
void ResumeOn(book::Reading& reading, int paragraph);
void SetValue(book::Reading& reading, int variable, int value);

// The page lines the driver prints, read back.
PageView ReadPage(std::string_view printed);
Variables ReadVariables(std::string_view printed);

}  // namespace qf::playthrough
