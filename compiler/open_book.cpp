/*
 * Opens a book from either a source folder, compiled on the spot by CompileFolder, or a book file
 * read whole from disk, along with the words file beside it. Either way the bytes and the picture
 * words end up in OpenedBook. When no errors were gathered, book::Book::FromFile loads them; a
 * failed load adds a "not a book" error with the reason it gives.
 */
#include "compiler/open_book.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "compiler/compiler.h"

namespace qf::compiler {

namespace {

constexpr std::uintmax_t kMostWordsBytes = 4 * 1024 * 1024;  // far above any book's words

// The words beside a book file; nothing when there are none, or they cannot be read.
std::vector<uint8_t> ReadWordsBeside(const std::filesystem::path& bookFile) {
  const std::filesystem::path path = PictureWordsBeside(bookFile);
  std::error_code error;
  // The error_code overloads throw nothing; on failure file_size returns the largest uintmax_t,
  // which exceeds the limit and also gives no words.
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMostWordsBytes)
    return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> words(std::istreambuf_iterator<char>(in), {});
  // A failed read gives no words rather than part of them.
  return in.bad() ? std::vector<uint8_t>() : words;
}

}  // namespace

std::filesystem::path PictureWordsBeside(const std::filesystem::path& bookFile) {
  std::filesystem::path words = bookFile;
  // Appending to the whole name keeps the extension: "tale.book" gives "tale.book.words".
  words += ".words";
  return words;
}

std::vector<uint8_t> CompileFolder(const std::filesystem::path& folder,
                                   std::vector<std::string>& errors,
                                   std::vector<std::string>& warnings,
                                   std::vector<uint8_t>* pictureWords) {
  const BookSource source = ReadBookSource(folder, &errors);
  // Any error while reading the source stops before compiling, and no bytes are returned.
  if (!errors.empty()) return {};
  CompileResult result = CompileBook(source);
  // From the folder's path, so that an editor can jump to the line.
  for (const std::string& message : result.errors) errors.push_back((folder / message).string());
  for (const std::string& message : result.warnings) warnings.push_back((folder / message).string());
  if (pictureWords) *pictureWords = std::move(result.pictureWords);
  return std::move(result.file);
}

OpenedBook OpenBook(const std::filesystem::path& path) {
  OpenedBook opened;
  std::error_code error;
  // A path that cannot be inspected counts as not a folder and is then opened as a file.
  opened.sourceFolder = std::filesystem::is_directory(path, error);
  if (opened.sourceFolder) {
    opened.file = CompileFolder(path, opened.errors, opened.warnings, &opened.pictureWords);
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      opened.errors.push_back(path.string() + ": cannot be read");
      return opened;
    }
    opened.file.assign(std::istreambuf_iterator<char>(in), {});
    opened.pictureWords = ReadWordsBeside(path);
  }
  // After compile errors nothing is loaded, and the book stays null.
  if (!opened.errors.empty()) return opened;
  std::string why;
  opened.book = book::Book::FromFile(opened.file, {.pictureWords = opened.pictureWords}, &why);
  if (!opened.book) opened.errors.push_back(path.string() + ": not a book: " + why);
  return opened;
}

}  // namespace qf::compiler
