#pragma once
// Questions in a page that cannot wait. The reader asks its one question (whether to
// start again) from inside an input and wants the answer before it goes on; a browser
// cannot hold a call open while the reader chooses. So a question is answered No at
// once, and put to the reader in the page; a Yes delivers the same input again with Yes
// ready for the same question. The reader asks before the input has changed anything
// (platform.h, MainWindow::Ask), so the No changed nothing and the input given again
// goes on as if the first one had waited.
#include <optional>
#include <string>
#include <string_view>

namespace qf::shell::web {

// An input the page delivered to the reader, kept so that it can be given again.
struct Input {
  enum Kind { None, Command, Key, EditKey, Timer, Scroll, KeyChord };
  Kind kind = None;
  int a = 0;  // Command: id; Key, KeyChord: key; EditKey, Timer: id; Scroll: request
  int b = 0;  // Command: code; EditKey: key; Scroll: track position; KeyChord: letter | modifiers << 8
};

class Questions {
public:
  // While it lives, the questions asked belong to `input`.
  class Handling {
  public:
    Handling(Questions& questions, Input input) : questions_(questions), before_(questions.current_) {
      questions.current_ = input;
    }
    ~Handling() { questions_.current_ = before_; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

  private:
    Questions& questions_;
    Input before_;
  };

  // The answer ready for this question, or No with the question put to the reader.
  bool Ask(std::string_view text, std::string_view caption);
  // The reader answered the question in the page: the input to deliver again on Yes.
  std::optional<Input> Answered(bool yes);
  // The input given again has been handled: a Yes it did not ask for is not kept.
  void Settled() { ready_.reset(); }

private:
  Input current_;
  std::optional<Input> pending_;  // the input whose question is open in the page
  std::string pendingText_;
  std::optional<std::string> ready_;  // the question a Yes is ready for
};

}  // namespace qf::shell::web
