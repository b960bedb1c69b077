/*
 * Reads one command's text the way the reader's interpreter would, without running it. Run looks
 * up the first letter in the command alphabet, dispatches through ReaderOf to the reader for that
 * argument shape, then reports anything left over. Each reader advances the shared cursor `in_`
 * and records into `out_` the numbers it names, with their spans, plus any problem. A missing
 * number is a problem because the interpreter reads it as 0. Run moves its result out, so each
 * CommandReader reads a single command once.
 */
#include "compiler/command_reading.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "script/command_alphabet.h"
#include "compiler/argument_cursor.h"
#include "compiler/condition_check.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {
namespace {

constexpr size_t kMaxCaption = 99;  // the reader's caption store, less its NUL
constexpr size_t kMaxAnswer = 19;   // the reader's answer store, less its NUL

class CommandReader {
public:
  explicit CommandReader(std::string_view text) : in_(text) {}

  CommandReading Run();

  // Readers, one per argument shape of the alphabet.
  void Nothing() {}
  void PlaySound() {
    in_.SkipOptionalBlank();
    Use(CommandUse::Sound, Required("a sound number"));
  }
  void Picture() {
    in_.SkipOptionalBlank();
    Use(CommandUse::Picture, Required("a picture number"));
  }
  void Align() {
    in_.SkipOptionalBlank();
    in_.ReadNumber();
  }
  void Print() { Variable(); }
  void Link() {
    in_.SkipOptionalBlank();
    Target();
  }
  void SaveRestart() { RestartPoint(); }
  void Restart();
  void If();
  void GoTo();
  void Possess();
  void Set();
  void Chance();
  void Answers();

private:
  // `sign` is where the argument starts when a '$' or '*' leads its number.
  void Use(CommandUse::Kind kind, const ArgumentCursor::Number& n, size_t sign = SIZE_MAX) {
    // A use is recorded only when digits were written. std::min makes its span start at a leading
    // '$' or '*' when one is given, since that place comes before the digits.
    if (n.digits) out_.uses.push_back({kind, n.value, {std::min(sign, n.span.begin), n.span.end}});
  }
  void Problem(CommandSpan span, std::string message, bool quoteSpan = false) {
    out_.problems.push_back({span, std::move(message), quoteSpan});
  }
  // One character at the cursor, so a problem points where a number or control was expected.
  CommandSpan Here() const { return {in_.cursor, in_.cursor + 1}; }
  ArgumentCursor::Number Required(const std::string& what);
  bool Past(char c, const std::string& what);
  void Variable();
  void RestartPoint();
  void Target() { Use(CommandUse::Target, Required("a target")); }
  void Caption();
  void Control();
  void Answer();
  void IgnoredRest();

  ArgumentCursor in_;
  CommandReading out_;
};

// The reader reads 0 where no number is written, which is never what was meant.
ArgumentCursor::Number CommandReader::Required(const std::string& what) {
  ArgumentCursor::Number n = in_.ReadNumber();
  if (!n.digits)
    Problem(Here(), "expected " + what + (in_.AtEnd() ? " before the end of the command" : " here") +
                        "; the reader would read 0");
  return n;
}

bool CommandReader::Past(char c, const std::string& what) {
  if (in_.SkipPast(c)) return true;
  // No place for the missing character is known, so the span covers everything after the letter.
  Problem({1, in_.text().size()}, std::string("expected ") + what + ", which starts with '" + c + "'");
  return false;
}

void CommandReader::Variable() {
  if (Past('%', "a variable")) Required("a variable number after '%'");
}

void CommandReader::RestartPoint() {
  if (!Past('*', "a restart point")) return;
  // The index of the '*' just passed, so the restart point's span includes it.
  size_t star = in_.cursor - 1;
  Use(CommandUse::RestartPoint, Required("a restart point number after '*'"), star);
}

void CommandReader::Caption() {
  size_t begin = in_.cursor;
  std::string_view caption = in_.ReadDelimited('"');
  out_.caption = {begin, begin + caption.size()};
  // An overlong caption is still read in full; only a problem is recorded.
  if (caption.size() > kMaxCaption)
    Problem({begin, begin + caption.size()},
            "a caption holds at most " + std::to_string(kMaxCaption) +
                " characters; the reader cuts this one of " + std::to_string(caption.size()));
}

// The control of a one-target hotword: a quoted caption, a picture or a variable's value.
void CommandReader::Control() {
  if (in_.Current() == '"') {
    in_.Advance();
    Caption();
    out_.control = HotwordControl::Caption;
  } else if (in_.Current() == '$') {
    size_t dollar = in_.cursor;
    in_.Advance();
    Use(CommandUse::Picture, Required("a picture number after '$'"), dollar);
    out_.control = HotwordControl::Picture;
  } else if (in_.Current() == '%') {
    in_.Advance();
    Required("a variable number after '%'");
    // A variable's value is shown as the button's caption, so this counts as a caption control.
    out_.control = HotwordControl::Caption;
  } else {
    Problem(Here(), "the reader makes no button here: expected \"caption\", $picture or %variable");
    // Moving to the end also keeps IgnoredRest from reporting the same text a second time.
    in_.cursor = in_.text().size();  // what follows has no meaning left
    return;
  }
  in_.StepOver(' ');
  Target();
}

void CommandReader::Restart() {
  RestartPoint();
  if (!Past('"', "a \"caption\"")) return;
  Caption();
  out_.control = HotwordControl::Caption;
  in_.StepOver(' ');
  in_.ReadNumber();  // a target the reader does not use: the point knows its paragraph
}

void CommandReader::If() {
  // The whole text goes to CheckCondition, and the cursor moves to the end so nothing counts as
  // ignored.
  if (auto problem = CheckCondition(in_.text())) out_.problems.push_back(*problem);
  in_.cursor = in_.text().size();
}

void CommandReader::GoTo() {
  in_.SkipOptionalBlank();
  Control();
}

void CommandReader::Possess() {
  Variable();
  in_.StepOver(' ');
  if (!in_.AtEnd()) Control();
}

void CommandReader::Set() {
  // The first character is the command letter. 'R' and 'r' share this reader, and only 'R' accepts
  // 'z' as a random value.
  bool add = in_.text()[0] == 'r';
  Variable();
  in_.StepOver(' ');
  // A minus before a variable, as in "R%2 -%5", is stepped over so that the '%' branch reads the
  // variable.
  if (in_.Current() == '-' && in_.Next() == '%') in_.Advance();
  if (in_.Current() == '%') {
    in_.Advance();
    Required("a variable number after '%'");
  } else if (in_.Current() == 'z' && !add) {
    in_.Advance();
  } else if (in_.Current() == 'z') {
    Problem(Here(), "'z' draws a random value for R only; r reads it as 0");
    in_.cursor = in_.text().size();
    return;
  } else {
    Required("a value");
  }
  in_.StepOver(' ');
  // The button is optional; a Set command with nothing after its value makes no control.
  if (!in_.AtEnd()) Control();
}

void CommandReader::Chance() {
  if (!Past('"', "a \"caption\"")) return;
  Caption();
  out_.control = HotwordControl::Caption;
  if (!Past('(', "a chance in parentheses")) return;
  Required("a chance");
  in_.StepOver(')');
  in_.StepOver(' ');
  Target();
  in_.StepOver(' ');
  // The first "(chance) target" pair is followed by at most two more pairs, then a final target
  // without a chance. For example, "L\"Roll\"(30) 12 (60) 14 20" names 12, 14 and 20.
  for (int band = 0; band < 2 && in_.Current() == '('; ++band) {
    in_.Advance();
    Required("a chance");
    in_.StepOver(')');
    in_.StepOver(' ');
    Target();
    in_.StepOver(' ');
  }
  Target();
}

void CommandReader::Answer() {
  size_t begin = in_.cursor;
  std::string_view answer = in_.ReadDelimited(')');
  // The reader stores at most 19 characters of a typed answer, so a longer answer could never
  // compare equal.
  if (answer.size() > kMaxAnswer)
    Problem({begin, begin + answer.size()},
            "an answer holds at most " + std::to_string(kMaxAnswer) + " characters; '" +
                Shown(answer) + "' could never be matched");
  in_.StepOver(')');
  in_.StepOver(' ');
  Target();
  in_.StepOver(' ');
}

void CommandReader::Answers() {
  if (!Past('(', "an answer in parentheses")) return;
  out_.control = HotwordControl::EditBox;
  Answer();
  // One to three answers, each "(answer) target", then the target taken otherwise.
  for (int more = 0; more < 2 && in_.Current() == '('; ++more) {
    in_.Advance();
    Answer();
  }
  Target();
}

void CommandReader::IgnoredRest() {
  size_t begin = in_.cursor;
  while (begin < in_.text().size() && in_.text()[begin] == ' ') ++begin;
  if (begin >= in_.text().size()) return;
  Problem({begin, in_.text().size()}, "at the end of the command is ignored by the reader", true);
}

// What reads each argument shape of the alphabet.
using Reader = void (CommandReader::*)();
// None and Unknown map to Nothing. Run rejects Unknown before dispatch, so in practice only None
// reaches it.
constexpr Reader ReaderOf(script::ArgumentShape shape) {
  using script::ArgumentShape;
  switch (shape) {
    case ArgumentShape::Sound: return &CommandReader::PlaySound;
    case ArgumentShape::Picture: return &CommandReader::Picture;
    case ArgumentShape::Alignment: return &CommandReader::Align;
    case ArgumentShape::Link: return &CommandReader::Link;
    case ArgumentShape::Variable: return &CommandReader::Print;
    case ArgumentShape::SaveRestart: return &CommandReader::SaveRestart;
    case ArgumentShape::Condition: return &CommandReader::If;
    case ArgumentShape::Control: return &CommandReader::GoTo;
    case ArgumentShape::Possession: return &CommandReader::Possess;
    case ArgumentShape::Assignment: return &CommandReader::Set;
    case ArgumentShape::Chances: return &CommandReader::Chance;
    case ArgumentShape::Answers: return &CommandReader::Answers;
    case ArgumentShape::Restart: return &CommandReader::Restart;
    case ArgumentShape::None:
    case ArgumentShape::Unknown: break;
  }
  return &CommandReader::Nothing;
}

CommandReading CommandReader::Run() {
  std::string_view text = in_.text();
  if (text.empty()) {
    Problem({0, 0}, "an empty command '<>' does nothing");
    return std::move(out_);
  }
  const script::CommandLetter letter = script::CommandLetterOf(static_cast<unsigned char>(text[0]));
  if (letter.shape == script::ArgumentShape::Unknown) {
    Problem({0, 1}, text[0] == ' '
                        ? "a command starts with its letter right after '<'; the reader "
                          "ignores this one"
                        : "unknown command letter '" + Shown(text.substr(0, 1)) +
                              "': the reader ignores the whole command");
    return std::move(out_);
  }
  out_.conditional = letter.opensBlock;
  if (letter.letter == 'H') out_.title = 1;
  if (letter.letter == 'J') out_.title = -1;
  (this->*ReaderOf(letter.shape))();
  // Runs after every reader, so any non-blank remainder is reported with a quote of it.
  IgnoredRest();
  return std::move(out_);
}

}  // namespace

CommandReading ReadCommand(std::string_view command) { return CommandReader(command).Run(); }

}  // namespace qf::compiler
