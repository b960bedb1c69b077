#pragma once
// chunks.txt: `chunk 0: <paragraph numbers>` and `chunk 1: ...`, in storage order. Several
// lines for one chunk continue its list.
#include <string_view>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

ChunkPlan ReadChunkPlan(std::string_view file, std::string_view contents,
                        Diagnostics& diagnostics);

}  // namespace qf::compiler
