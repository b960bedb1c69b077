#include "script/conditions.h"

#include <algorithm>

#include "book/variables.h"

namespace qf::script {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsComparison(char op) { return op == '=' || op == 'x' || op == 'y' || op == 'X'; }
bool LowByteSet(int value) { return uint8_t(value) != 0; }
bool AtEnd(std::string_view text, size_t at) { return at >= text.size() || text[at] == '\0'; }

}  // namespace

inline void ConditionEvaluator::Digit(int digit) {
  comparisonPending_ = false;
  OperandEntry& top = operands_.Top();
  top.value = int16_t(top.value * 10 + digit);
}

bool ConditionEvaluator::Evaluate(CommandText& command) {
  operands_.Reset();
  operators_.Reset();
  depth_ = 0;
  comparisonPending_ = false;
  // Read straight from the command's characters: a NUL ends them as the end does.
  const std::string_view text = command.view();
  size_t at = command.At(1) == ' ' ? 2 : 1;
  while (!AtEnd(text, at)) {
    const char c = text[at++];
    // Digits and blanks, most of a condition, are taken here without a call.
    if (IsDigit(c))
      Digit(c - '0');
    else if (c != ' ')
      Step(c, text, at);
  }
  command.cursor = int(std::min(at, text.size()));
  return !operands_.empty() && LowByteSet(operands_.Top().value);
}

void ConditionEvaluator::Step(char c, std::string_view text, size_t& at) {
  switch (c) {
    case '(':
      ++depth_;
      break;
    case '%':
      if (comparisonPending_)
        operands_.Top().variableRef = true;
      else
        operands_.Push({0, true}, reporter_);
      break;
    case '=':
    case 'x':
    case 'y':
      Comparison(c);
      break;
    case 'X':
    case '!':
      operators_.Push({c, depth_}, reporter_);
      break;
    case '&':
      if (operands_.Top().value == 0)
        SkipGroup(text, at);
      else
        operators_.Push({c, depth_}, reporter_);
      break;
    case '|':
      if (operands_.Top().value == 0)
        operators_.Push({c, depth_}, reporter_);
      else
        SkipGroup(text, at);
      break;
    case ')':
      Close();
      break;
    default:  // signs and anything else carry no meaning
      break;
  }
}

void ConditionEvaluator::Comparison(char op) {
  operators_.Push({op, depth_}, reporter_);
  operands_.Push({0, false}, reporter_);  // the right-hand side to come
  comparisonPending_ = true;
}

int ConditionEvaluator::Resolve(const OperandEntry& entry) const {
  return entry.variableRef ? book::VariableValue(reading_, entry.value) : entry.value;
}

void ConditionEvaluator::ApplyComparison() {
  const char op = operators_.Pop(reporter_).op;
  if (op == 'X') {
    const int v = operands_.Pop(reporter_).value;
    operands_.Push({int16_t(book::PossessedByte(reading_, v)), false}, reporter_);
    return;
  }
  const int rhs = Resolve(operands_.Pop(reporter_));
  const int lhs = book::VariableValue(reading_, operands_.Pop(reporter_).value);
  const bool holds = op == '=' ? lhs == rhs : op == 'x' ? lhs > rhs : lhs < rhs;
  operands_.Push({int16_t(holds ? 1 : 0), false}, reporter_);
}

void ConditionEvaluator::Close() {
  if (!operators_.empty() && operators_.Top().depth == depth_ && IsComparison(operators_.Top().op))
    ApplyComparison();
  --depth_;
  while (!operators_.empty() && operators_.Top().depth == depth_) {
    const char op = operators_.Top().op;
    if (op == '!') {
      operators_.Pop(reporter_);
      OperandEntry& top = operands_.Top();
      top.value = int16_t(top.value == 0 ? 1 : 0);
    } else if (op == '&' || op == '|') {
      operators_.Pop(reporter_);
      const bool b = LowByteSet(operands_.Pop(reporter_).value);
      const bool a = LowByteSet(operands_.Pop(reporter_).value);
      operands_.Push({int16_t(op == '&' ? (a && b) : (a || b)), false}, reporter_);
    } else {
      break;  // a comparison left over from text outside the language: never applied
    }
  }
}

void ConditionEvaluator::SkipGroup(std::string_view text, size_t& at) {
  // Stops on the ')' that closes the group after the operator, which the main loop
  // then reads as an ordinary close. That close lowers the depth, so the group's '('
  // passed over here must raise it: otherwise a '!' waiting one level out would be
  // applied before the rest of the chain is read.
  int counter = depth_;
  for (; !AtEnd(text, at); ++at) {
    const char c = text[at];
    if (c == '(') ++counter;
    if (c == ')' && --counter == depth_) {
      ++depth_;
      return;
    }
  }
}

}  // namespace qf::script
