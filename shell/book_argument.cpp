#include "shell/book_argument.h"

#include "book/glimmerdeep/embedded_book.h"
#include "compiler/open_book.h"
#include "shell/ids.h"
#include "shell/state_file_name.h"

namespace qf::shell {
namespace {

// Read where the program carries it: no copy of it is needed.
OpenedBook CarriedBook() {
  OpenedBook opened;
  std::string why;
  opened.book = book::Book::FromLastingFile(book::EmbeddedBookFile(),
                                            {book::EmbeddedBookTexts(), book::EmbeddedPictureWords()}, &why);
  if (!opened.book) opened.errors.push_back("the book inside the program is damaged: " + why);
  opened.stateFileName = kStateFileName;
  return opened;
}

}  // namespace

OpenedBook OpenBookArgument(std::string_view argument) {
  if (argument.empty()) return CarriedBook();
  const std::filesystem::path path(argument);
  compiler::OpenedBook compiled = compiler::OpenBook(path);
  OpenedBook opened{std::move(compiled.book), std::move(compiled.file), std::move(compiled.pictureWords), {}, {},
                    std::move(compiled.errors), std::move(compiled.warnings)};
  if (compiled.sourceFolder) opened.sourceFolder = path;
  // Each book keeps its own reading, so that two books read in one folder never meet.
  if (opened.book) opened.stateFileName = StateFileNameFor(opened.book->header());
  return opened;
}

}  // namespace qf::shell
