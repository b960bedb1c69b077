#pragma once
// header.txt: `key: value` lines; keys not given keep their defaults.
#include <string_view>

#include "tools/bookc/book_model.h"
#include "tools/bookc/diagnostics.h"

namespace qf::bookc {

HeaderSettings ReadHeader(std::string_view file, std::string_view contents,
                          Diagnostics& diagnostics);

}  // namespace qf::bookc
