// bookc SOURCE_FOLDER IMAGE_FILE: compiles a book's source into a book file, and the
// words its pictures say (picture_words.txt) into IMAGE_FILE.words beside it.
// bookc --map MAP_FILE SOURCE_FOLDER: draws the book's map (.dot, or .svg and .png
// through Graphviz's dot program).
// Exit 0 when written, 1 when the source is rejected, 2 on a usage or file error.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "compiler/book_map.h"
#include "compiler/compiler.h"
#include "compiler/open_book.h"
#include "tools/bookc/output_files.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: bookc SOURCE_FOLDER IMAGE_FILE\n"
    "       bookc --map MAP_FILE SOURCE_FOLDER   (MAP_FILE: .dot, .svg or .png)\n";

// Messages name their file from the source folder, so that an editor can jump to them.
void Report(const fs::path& folder, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cerr << (folder / line).string() << '\n';
}

bool ReadSource(const fs::path& folder, qf::compiler::BookSource& source) {
  std::vector<std::string> errors;
  source = qf::compiler::ReadBookSource(folder, &errors);
  for (const std::string& e : errors) std::cerr << e << '\n';
  return errors.empty();
}

// The words go beside the book file only when the source gives some; words an earlier
// compile left there would not belong to this book file.
bool WriteWords(const fs::path& image, bool given, const std::vector<uint8_t>& words) {
  const fs::path beside = qf::compiler::PictureWordsBeside(image);
  if (given) {
    if (qf::bookc::WriteFileAtomically(beside, words)) return true;
    std::cerr << beside.string() << ": cannot write the picture words\n";
    return false;
  }
  std::error_code error;
  fs::remove(beside, error);
  if (!error) return true;
  std::cerr << beside.string() << ": cannot remove the picture words of an earlier book: " << error.message() << '\n';
  return false;
}

int Compile(const fs::path& folder, const fs::path& image) {
  qf::compiler::BookSource source;
  if (!ReadSource(folder, source)) return 2;
  qf::compiler::CompileResult result = qf::compiler::CompileBook(source);
  Report(folder, result.warnings);
  Report(folder, result.errors);
  if (!result.ok()) return 1;
  if (!qf::bookc::WriteFileAtomically(image, result.file)) {
    std::cerr << image.string() << ": cannot write the book file\n";
    return 2;
  }
  return WriteWords(image, source.files.contains("picture_words.txt"), result.pictureWords) ? 0 : 2;
}

int Map(const fs::path& mapFile, const fs::path& folder) {
  qf::bookc::MapFormat format = qf::bookc::MapFormatOf(mapFile);
  if (format == qf::bookc::MapFormat::Unknown) {
    std::cerr << mapFile.string() << ": a map is written as .dot, .svg or .png\n" << kUsage;
    return 2;
  }
  qf::compiler::BookSource source;
  if (!ReadSource(folder, source)) return 2;
  qf::compiler::MapResult result = qf::compiler::MapBook(source);
  Report(folder, result.warnings);
  Report(folder, result.errors);
  if (!result.ok()) return 1;
  std::string problem;
  if (!qf::bookc::WriteMap(mapFile, format, qf::compiler::MapToDot(result.map), &problem)) {
    std::cerr << mapFile.string() << ": " << problem << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && arguments[0] == "--map") return Map(arguments[1], arguments[2]);
  if (arguments.size() == 2 && !arguments[0].starts_with("--")) return Compile(arguments[0], arguments[1]);
  std::cerr << kUsage;
  return 2;
}
