#pragma once
// Cuts a paragraph's markup into the words the image stores: at white space, except that
// inside a command a double-quoted text stays one word. Checks on the way that commands,
// quotes and blocks are closed and that every %n names a variable of the table. The named
// forms %{Name} and @N inside a command are translated to their numbers first.
#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/diagnostics.h"
#include "tools/bookc/markup_names.h"

namespace qf::bookc {

std::vector<std::string> CutMarkup(std::string_view file, std::string_view markup,
                                   const MarkupNames& names, Diagnostics& diagnostics);

}  // namespace qf::bookc
