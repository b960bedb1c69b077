/*
 * Reads a book's source folder into a BookSource, keyed by path relative to the folder. The
 * top-level table files come first, then every regular ".qf" file in the paragraphs folder, keyed
 * "paragraphs/<name>". A table file that does not exist is skipped without a message. A file that
 * is too large or cannot be read adds a message to `errors` and is left out, and reading goes on
 * with the other files.
 */
#include <fstream>
#include <sstream>
#include <system_error>

#include "compiler/compiler.h"

namespace qf::compiler {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;  // far above any real source file
constexpr const char* kTableFiles[] = {"header.txt", "variables.txt", "pictures.txt",     "restarts.txt",
                                       "sounds.txt", "chunks.txt",    "picture_words.txt"};

// The size is checked before the file is opened, so an oversized file is never loaded. `out` is
// assigned only on success.
bool ReadFile(const fs::path& path, std::string& out, std::vector<std::string>* errors) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    errors->push_back(path.string() + ": larger than 16 MB; not book source");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  if (in) contents << in.rdbuf();
  // `ec` here still holds any failure of file_size, so a file whose size cannot be taken counts as
  // unreadable even if the stream opened.
  if (ec || !in || in.bad()) {
    errors->push_back(path.string() + ": cannot be read");
    return false;
  }
  out = std::move(contents).str();
  return true;
}

void ReadParagraphFiles(const fs::path& folder, BookSource& source,
                        std::vector<std::string>* errors) {
  std::error_code ec;
  fs::path paragraphs = folder / "paragraphs";
  if (!fs::is_directory(paragraphs, ec)) return;
  // Listing stops at the first iteration error. Files read before it are kept, and the error is
  // reported once, after the loop.
  for (fs::directory_iterator it(paragraphs, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".qf") continue;
    std::string contents;
    if (ReadFile(it->path(), contents, errors))
      source.files["paragraphs/" + it->path().filename().string()] = std::move(contents);
  }
  if (ec) errors->push_back(paragraphs.string() + ": cannot be listed: " + ec.message());
}

}  // namespace

BookSource ReadBookSource(const fs::path& folder, std::vector<std::string>* errors) {
  std::vector<std::string> ignored;
  // With a null `errors`, messages go into a local vector and are dropped.
  if (!errors) errors = &ignored;
  BookSource source;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    errors->push_back(folder.string() + ": not a book source folder");
    return source;
  }
  for (const char* name : kTableFiles) {
    fs::path path = folder / name;
    if (!fs::exists(path, ec)) continue;
    std::string contents;
    if (ReadFile(path, contents, errors)) source.files[name] = std::move(contents);
  }
  ReadParagraphFiles(folder, source, errors);
  return source;
}

}  // namespace qf::compiler
