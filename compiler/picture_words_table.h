#pragma once
// picture_words.txt: what a screen reader says for each picture, in place of seeing it.
//   <picture> line "<words>"    said where the picture stands in a line of text
//   <picture> count "<words>"   in a line, a row of the same picture says "<n> <words>"
//   <picture> join "<words>"    in a line, said between the pictures beside it
//   <picture> own "<words>"     said where it stands on a line of its own
// A line gives at most one of the first three and may add `own`.
#include <string_view>
#include <vector>

#include "book/picture_words.h"
#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

inline constexpr size_t kLongestPictureWords = 200;

// One saying per bitmap that `pictures` names and the file gives words for.
std::vector<book::PictureSaying> ReadPictureWords(std::string_view file, std::string_view contents,
                                                  const std::vector<PictureSpec>& pictures,
                                                  Diagnostics& diagnostics);

}  // namespace qf::compiler
