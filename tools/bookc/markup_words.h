#pragma once
// Cuts a paragraph's markup into the words the image stores: at white space, except that
// inside a command a double-quoted text stays one word. Checks on the way that commands,
// quotes and blocks are closed and that every %n names a variable of the table.
#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/diagnostics.h"

namespace qf::bookc {

std::vector<std::string> CutMarkup(std::string_view file, std::string_view markup,
                                   int variableCount, Diagnostics& diagnostics);

}  // namespace qf::bookc
