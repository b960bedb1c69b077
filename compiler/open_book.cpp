#include "compiler/open_book.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "compiler/compiler.h"

namespace qf::compiler {

std::vector<uint8_t> CompileFolder(const std::filesystem::path& folder,
                                   std::vector<std::string>& errors,
                                   std::vector<std::string>& warnings) {
  const BookSource source = ReadBookSource(folder, &errors);
  if (!errors.empty()) return {};
  CompileResult result = CompileBook(source);
  // From the folder's path, so that an editor can jump to the line.
  for (const std::string& message : result.errors) errors.push_back((folder / message).string());
  for (const std::string& message : result.warnings) warnings.push_back((folder / message).string());
  return std::move(result.file);
}

OpenedBook OpenBook(const std::filesystem::path& path) {
  OpenedBook opened;
  std::error_code error;
  opened.sourceFolder = std::filesystem::is_directory(path, error);
  if (opened.sourceFolder) {
    opened.file = CompileFolder(path, opened.errors, opened.warnings);
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      opened.errors.push_back(path.string() + ": cannot be read");
      return opened;
    }
    opened.file.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (!opened.errors.empty()) return opened;
  std::string why;
  opened.book = book::Book::FromFile(opened.file, &why);
  if (!opened.book) opened.errors.push_back(path.string() + ": not a book: " + why);
  return opened;
}

}  // namespace qf::compiler
