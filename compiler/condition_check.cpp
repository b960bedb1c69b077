/*
 * Checks an If command's condition against the grammar the reader's evaluator accepts, without
 * evaluating it. ConditionChecker reads from just after the command letter by recursive descent. A
 * condition is terms joined by '&' or '|'. A term is '!' before a term, or a parenthesised
 * comparison or condition. A comparison compares a variable with a number or another variable, or
 * uses the 'X' forms. The first fault is kept in problem_, and every later Peek returns '\0' so
 * each level unwinds. Run returns that fault, or nothing.
 */
#include "compiler/condition_check.h"

#include <string>

#include "compiler/diagnostics.h"

namespace qf::compiler {
namespace {

constexpr long long kMaxNumber = 32767;  // the evaluator keeps numbers in 16 bits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over the grammar; the first fault ends the reading.
class ConditionChecker {
public:
  explicit ConditionChecker(std::string_view text) : text_(text) {}

  std::optional<CommandProblem> Run() {
    SkipBlanks();
    // A condition with nothing but blanks after the letter is a fault of its own.
    if (at_ >= text_.size()) return Fault("the condition is empty; the reader takes it as false");
    if (!Condition()) return problem_;
    if (at_ < text_.size()) return Fault("expected '&', '|' or the end of the condition");
    return std::nullopt;
  }

private:
  bool Condition() {
    if (!Term()) return false;
    // '&' and '|' chain left to right, and mixing them without parentheses is accepted.
    while (Peek() == '&' || Peek() == '|') {
      Take();
      if (!Term()) return false;
    }
    return true;
  }

  bool Term() {
    if (Peek() == '!') {
      Take();
      return Term();
    }
    if (Peek() != '(') {
      Fault(Peek() == '%' ? "a comparison stands in parentheses, as in (%1 = 1); '!' before a "
                            "group, as in !(%1 = 1)"
                          : "expected '(' or '!'");
      return false;
    }
    Take();
    // After '(', a '%' or 'X' starts a comparison, as in (%1 = 2), and anything else a nested
    // condition, as in ((%1 = 2) & (%2 x 3)).
    bool inner = Peek() == '%' || Peek() == 'X' ? Comparison() : Condition();
    return inner && Expect(')', "expected ')'");
  }

  bool Comparison() {
    // 'X' may come before the variable, as in (X%4), or after it, as in (%4 X), and then stands in
    // place of an operator and value.
    if (Peek() == 'X') {
      Take();
      return Variable();
    }
    if (!Variable()) return false;
    char op = Peek();
    if (op == 'X') return Take(), true;
    if (op != '=' && op != 'x' && op != 'y')
      return Fault("expected '=', 'x', 'y' or 'X' after the variable"), false;
    Take();
    if (Peek() == '%') return Variable();
    return Number();
  }

  bool Variable() {
    if (Peek() != '%') return Fault("expected a variable, %n"), false;
    size_t percent = at_;
    Take();
    if (!IsDigit(Peek())) {
      // The cursor goes back to the '%' so the fault's span points at it.
      at_ = percent;
      return Fault("'%' without a variable number"), false;
    }
    while (IsDigit(Peek())) Take();
    return true;
  }

  bool Number() {
    if (!IsDigit(Peek())) return Fault("expected a number or a variable to compare with"), false;
    size_t begin = at_;
    long long value = 0;
    while (IsDigit(Peek())) {
      // Accumulation stops once past the limit, so a long run of digits cannot overflow. For
      // 40000, the value goes 4, 40, 400, 4000, 40000, and 40000 > 32767 is a fault placed at the
      // first digit.
      if (value <= kMaxNumber) value = value * 10 + (Peek() - '0');
      Take();
    }
    if (value > kMaxNumber) {
      at_ = begin;
      return Fault("numbers in conditions run up to 32767; a larger one wraps"), false;
    }
    return true;
  }

  bool Expect(char c, const char* message) {
    if (Peek() != c) return Fault(message), false;
    Take();
    return true;
  }

  // The character at the cursor, after blanks; a '-' or any character the evaluator does
  // not know is a fault of its own, since the evaluator would pass over it unseen.
  char Peek() {
    SkipBlanks();
    if (at_ >= text_.size()) return '\0';
    char c = text_[at_];
    bool known = IsDigit(c) || std::string_view("()%=xyX!&|").find(c) != std::string_view::npos;
    if (c == '-') Fault("a '-' is skipped in conditions, where numbers are never negative");
    else if (!known) Fault("'" + Shown(text_.substr(at_, 1)) + "' has no meaning in a condition");
    // After a fault, '\0' matches nothing, so every caller fails on its next check.
    return problem_ ? '\0' : c;
  }

  void Take() { ++at_; }

  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  std::optional<CommandProblem> Fault(const std::string& message) {
    if (!problem_) {
      // The span is the one character at the cursor, or empty at the end of the text.
      size_t end = at_ < text_.size() ? at_ + 1 : at_;
      problem_ = CommandProblem{{at_, end},
                                "the reader cannot evaluate this condition: " + message};
    }
    return problem_;
  }

  std::string_view text_;
  // Starts at 1 to skip the command letter.
  size_t at_ = 1;  // after the letter
  std::optional<CommandProblem> problem_;
};

}  // namespace

std::optional<CommandProblem> CheckCondition(std::string_view command) {
  return ConditionChecker(command).Run();
}

}  // namespace qf::compiler
