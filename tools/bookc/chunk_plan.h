#pragma once
// chunks.txt: `chunk 0: <paragraph numbers>` and `chunk 1: ...`, in storage order. Several
// lines for one chunk continue its list.
#include <string_view>

#include "tools/bookc/book_model.h"
#include "tools/bookc/diagnostics.h"

namespace qf::bookc {

ChunkPlan ReadChunkPlan(std::string_view file, std::string_view contents,
                        Diagnostics& diagnostics);

}  // namespace qf::bookc
