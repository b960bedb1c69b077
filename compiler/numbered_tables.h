#pragma once
// The three small tables, each numbered consecutively from 0:
//   pictures.txt  <n> <resourceId> <width> <height>
//   restarts.txt  <k> <paragraphRef> "<label>"
//   sounds.txt    <s> "<resource name>"   or   <s> -   for an empty entry
#include <string_view>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

inline constexpr int kMaxPictures = 32767;  // picture numbers are 16-bit
inline constexpr int kMaxSounds = 256;

std::vector<PictureSpec> ReadPictures(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics);
std::vector<RestartSpec> ReadRestarts(std::string_view file, std::string_view contents,
                                      Diagnostics& diagnostics);
std::vector<SoundSpec> ReadSounds(std::string_view file, std::string_view contents,
                                  Diagnostics& diagnostics);

}  // namespace qf::compiler
