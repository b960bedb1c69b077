#pragma once
// variables.txt: one line per variable, numbered from 0:
//   <n> text "<name>" "<value>" ...   <n> number "<name>" <count>   <n> picture "<name>" <p> ...
// each optionally followed by min=<m> and describe=<paragraph reference>.
#include <string_view>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

std::vector<VariableSpec> ReadVariables(std::string_view file, std::string_view contents,
                                        Diagnostics& diagnostics);

}  // namespace qf::compiler
