#pragma once
// Cuts a paragraph's markup into the words the image stores: at white space, except that
// inside a command a double-quoted text stays one word. Checks on the way that commands,
// quotes and blocks are closed and that every %n names a variable of the table. The named
// forms %{Name} and @N inside a command are translated to their numbers first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"
#include "compiler/markup_names.h"

namespace qf::compiler {

struct MarkupWords {
  std::vector<std::string> words;
  // For every character of every word, where in the markup it came from, so that later
  // checks can point at the source.
  std::vector<std::vector<SourceSpan>> sources;
};

MarkupWords CutMarkup(std::string_view file, std::string_view markup, const MarkupNames& names,
                      Diagnostics& diagnostics);

}  // namespace qf::compiler
