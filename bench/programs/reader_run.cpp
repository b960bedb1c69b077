// reader_run [--play]: the reader started as the program starts it, for measuring the
// program from outside. Without arguments it ends, as at Exit, once the first page is
// painted; with --play it first reads the book through to its ending by pressing the
// page's own buttons, solving each row of treasures, then visits the menu's pages.
// Exit code 0 only when it did what it was asked.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/programs/painted_mark.h"
#include "book/variables.h"
#include "display/page_controls.h"
#include "shell/book_argument.h"
#include "shell/ids.h"
#include "shell/qt/program.h"
#include "tests/support/book_variables.h"

namespace {

using namespace qf;

constexpr int kEnding = 241;  // the mirror
constexpr int kMostTurns = 5000;

struct Challenge {
  int guessPage, positions, kinds;
};
constexpr Challenge kChallenges[] = {{173, 3, 3}, {190, 3, 4}, {199, 3, 5}, {208, 3, 6},
                                     {217, 4, 4}, {226, 4, 5}, {235, 4, 6}};

class Player {
public:
  explicit Player(shell::qt::ReaderApp& app) : app_(app) {}

  // True once the ending is on the page.
  bool PlayThrough() {
    Settle();
    // The splash: two ticks to the About page, whose Next leads to the book.
    app_.reader().OnTimer(shell::kSplashTimer);
    app_.reader().OnTimer(shell::kSplashTimer);
    Command(shell::CmdNext);
    for (turns_ = 0; turns_ < kMostTurns && Paragraph() != kEnding; ++turns_) Step();
    return Paragraph() == kEnding;
  }
  void VisitMenuPages() {
    for (int id : {shell::CmdInformation, shell::CmdObjective, shell::CmdHints, shell::CmdCredits,
                   shell::CmdRestart, shell::CmdAbout, shell::CmdInstructions, shell::CmdSounds})
      Command(id);
  }
  int turns() const { return turns_; }

private:
  int Paragraph() const { return app_.reader().reading().engine().currentParagraph; }
  int Value(int v) const { return book::VariableValue(app_.reader().reading(), v); }

  // As after each input when the event loop runs: what was posted is delivered, and the
  // widgets of the page left behind are deleted.
  void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Command(int id) {
    app_.reader().OnCommand(id, 0);
    Settle();
  }
  QAbstractButton* Button(int id) {
    for (QAbstractButton* b : app_.window().page()->findChildren<QAbstractButton*>())
      if (b->property("controlId").isValid() && b->property("controlId").toInt() == id) return b;
    return nullptr;
  }
  // The page's hotword buttons with their captions, by row.
  std::vector<std::pair<QAbstractButton*, std::string>> Hotwords() {
    std::vector<std::pair<QAbstractButton*, std::string>> buttons;
    const display::ButtonTable& table = app_.reader().page().tables().buttons;
    for (int row = 0; row < table.count(); ++row)
      if (QAbstractButton* b = Button(display::kHotwordIdBase + row)) buttons.emplace_back(b, table.Row(row)->caption.data());
    return buttons;
  }
  void Click(QAbstractButton* button) {
    button->click();
    Settle();
  }

  void Step() {
    for (const Challenge& c : kChallenges)
      if (Paragraph() == c.guessPage) return NameTheRow(c);
    std::vector<QAbstractButton*> choices;
    for (const auto& [button, caption] : Hotwords())
      if (caption.find("help") == std::string::npos) choices.push_back(button);
    if (choices.empty()) return Command(shell::CmdNext);
    // A fixed sequence of choices, so that every run reads the same way.
    seed_ = seed_ * 1103515245u + 12345u;
    Click(choices[(seed_ >> 16) % choices.size()]);
    if (!app_.reader().navigation().storyMode()) Command(shell::CmdReturn);
  }

  // Turns each treasure until it is the hidden one, then names the row. A reader in good
  // health first names two rows with the first treasure one kind off, so that the record
  // of guesses and the burns show too.
  void NameTheRow(const Challenge& c) {
    const bool nearMiss = Value(test::var::kTurns) < 2 && Value(test::var::kHealth) > 12;
    for (int p = 0; p < c.positions; ++p) {
      const int hidden = (Value(test::HiddenVariable(p, c.kinds)) + (nearMiss && p == 0 ? 1 : 0)) % c.kinds;
      for (int k = 0; k < c.kinds && Value(test::GuessVariable(p, c.kinds)) != hidden; ++k)
        if (QAbstractButton* b = Button(display::kHotwordIdBase + p)) Click(b);
    }
    for (const auto& [button, caption] : Hotwords())
      if (caption == "guess") return Click(button);
  }

  shell::qt::ReaderApp& app_;
  unsigned seed_ = 1;
  int turns_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool play = argc == 2 && std::strcmp(argv[1], "--play") == 0;
  if (argc > 2 || (argc == 2 && !play)) {
    std::fprintf(stderr, "usage: reader_run [--play]\n");
    return 2;
  }
  // The program's own start-up (shell/qt/main.cpp), over the book it carries.
  QApplication app(argc, argv);
  shell::OpenedBook opened = shell::OpenBookArgument("");
  if (!opened.book) return 2;
  shell::qt::Program program(std::move(opened));
  if (!program.Start()) return 1;  // returns with the first page painted
  bench::MarkPainted();
  shell::qt::ReaderApp& reader = program.app();

  bool done = reader.window().page()->paints() > 0;
  // A reading that does not start at the opening would not be read through.
  if (play && reader.reader().reading().engine().currentParagraph != shell::kBeginningParagraph) {
    std::printf("the reading does not start at the opening\n");
    done = false;
  }
  if (play && done) {
    Player player(reader);
    done = player.PlayThrough();
    player.VisitMenuPages();
    std::printf("%s after %d page turns\n", done ? "ending reached" : "ending not reached", player.turns());
  }
  reader.window().PostClose();
  const int code = program.Run();
  return done ? code : 3;
}
