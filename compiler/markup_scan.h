#pragma once
// Walks a paragraph's assembled text as the reader's scanner does, with every block taken
// as shown, and finds what the reader would never show or would misread: text after the
// last command, text between a conditional command and its block, a '>' outside a
// command, a title never closed, a skip count that runs past its block. Every command
// met is read by ReadCommand.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/command_reading.h"

namespace qf::compiler {

struct ScannedCommand {
  size_t begin = 0;  // index of its '<' in the assembled text
  size_t end = 0;    // one past its '>'
  CommandReading reading;
};

struct ScanProblem {
  size_t begin = 0, end = 0;  // in the assembled text
  std::string message;
};

struct ScanFindings {
  std::vector<ScannedCommand> commands;
  std::vector<ScanProblem> problems;
};

ScanFindings ScanMarkup(std::string_view assembled);

}  // namespace qf::compiler
