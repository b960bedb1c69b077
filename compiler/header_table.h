#pragma once
// header.txt: `key: value` lines; keys not given keep their defaults.
#include <string_view>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

HeaderSettings ReadHeader(std::string_view file, std::string_view contents,
                          Diagnostics& diagnostics);

}  // namespace qf::compiler
