#pragma once
// The paragraph files of a source: paragraphs/<n>.qf, n = 1..250, leading zeros allowed.
#include <map>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"
#include "compiler/markup_names.h"

namespace qf::compiler {

struct BookSource;

inline constexpr int kMaxAssembledLength = 5567;  // the reader's paragraph buffer, less its NUL

// Every well-named paragraph file, cut into words. A paragraph whose markup is rejected
// comes back marked broken.
std::map<int, ParagraphWords> ReadParagraphs(const BookSource& source, const MarkupNames& names,
                                             Diagnostics& diagnostics);

bool IsParagraphFileName(const std::string& name);

}  // namespace qf::compiler
