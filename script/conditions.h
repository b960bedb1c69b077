#pragma once
// Conditions of the if and else-if commands: one left-to-right pass over the command
// with an operand stack and an operator stack. Operators are applied when a closing
// parenthesis brings the depth back to where they were read; a right-hand group that
// cannot change the outcome of & or | is passed over unread.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/reading.h"
#include "book/reporter.h"
#include "script/command_text.h"
#include "script/condition_stack.h"

namespace qf::script {

struct OperandEntry {
  int16_t value = 0;        // a variable number, a number or a result
  bool variableRef = false; // value names a variable whose value is meant
};

struct OperatorEntry {
  char op = 0;  // = x y X ! & |
  int depth = 0;
};

class ConditionEvaluator {
public:
  ConditionEvaluator(const book::Reading& reading, book::Reporter& reporter)
      : reading_(reading), reporter_(reporter) {}

  // Reads the condition after the command letter (and one optional blank).
  bool Evaluate(CommandText& command);

private:
  // Any character but a digit or a blank; `at` is just past it.
  void Step(char c, std::string_view text, size_t& at);
  void Digit(int digit);
  void Comparison(char op);
  void Close();
  void ApplyComparison();
  void SkipGroup(std::string_view text, size_t& at);
  int Resolve(const OperandEntry& entry) const;

  const book::Reading& reading_;
  book::Reporter& reporter_;
  ConditionStack<OperandEntry> operands_{"Operands stack overflow",
                                         "Can't remove an operand from an empty stack!"};
  ConditionStack<OperatorEntry> operators_{"Operators stack overflow",
                                           "Can't remove an operator from an empty stack!"};
  int depth_ = 0;
  bool comparisonPending_ = false;
};

}  // namespace qf::script
