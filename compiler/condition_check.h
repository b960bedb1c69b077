#pragma once
// Whether the condition of an O or o command lies inside the language the reader's
// evaluator understands:
//   condition:  term { ('&' | '|') term }
//   term:       '!' term | '(' comparison ')' | '(' condition ')'
//   comparison: %v ('=' | 'x' | 'y') (%w | n)  |  %v X  |  X %v
// with blanks anywhere. Outside it the evaluator gives meaningless answers or stack
// messages, and a '-' or any other character it does not know is silently skipped.
#include <optional>
#include <string_view>

#include "compiler/command_reading.h"

namespace qf::compiler {

// The first fault of the condition in `command` (its letter, then the condition), or
// nothing when the reader evaluates it as written.
std::optional<CommandProblem> CheckCondition(std::string_view command);

}  // namespace qf::compiler
