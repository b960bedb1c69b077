// bookc SOURCE_FOLDER IMAGE_FILE: compiles a book's source into a book file.
// Exit 0 when written, 1 when the source is rejected, 2 on a usage or file error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "tools/bookc/bookc.h"

namespace {

namespace fs = std::filesystem;

// Writes beside the target and renames, so that a reader of the target never sees half a
// book and a failed run leaves no file behind.
bool WriteAtomically(const fs::path& target, const std::vector<uint8_t>& bytes) {
  fs::path temporary = target;
  temporary += ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (!ec) return true;
  fs::remove(temporary, ec);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bookc SOURCE_FOLDER IMAGE_FILE\n";
    return 2;
  }
  fs::path folder = argv[1];
  std::vector<std::string> errors;
  qf::bookc::BookSource source = qf::bookc::ReadBookSource(folder, &errors);
  for (const std::string& e : errors) std::cerr << e << '\n';
  if (!errors.empty()) return 2;

  qf::bookc::CompileResult result = qf::bookc::CompileBook(source);
  for (const std::string& w : result.warnings) std::cerr << (folder / w).string() << '\n';
  for (const std::string& e : result.errors) std::cerr << (folder / e).string() << '\n';
  if (!result.ok()) return 1;

  if (!WriteAtomically(argv[2], result.file)) {
    std::cerr << argv[2] << ": cannot write the book file\n";
    return 2;
  }
  return 0;
}
