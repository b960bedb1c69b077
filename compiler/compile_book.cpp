/*
 * Compiles a BookSource into a book file and its picture-word table. CompileBook first checks file
 * names, then ReadParts reads each table, taking a table from the source if given and otherwise
 * from PreparedTables. It then reads the paragraphs with the variables' markup names, optionally
 * checks the markup, and stores the words by the chunk plan. Diagnostics from all steps are
 * gathered before any error stops the build, so an author sees every problem at once. A layout
 * exception becomes a single error. PrepareTables reads the tables once, so many compiles can
 * share them.
 */
#include <exception>
#include <optional>
#include <string_view>

#include "compiler/compiler.h"
#include "compiler/book_checks.h"
#include "compiler/chunk_plan.h"
#include "compiler/header_table.h"
#include "compiler/image_writer.h"
#include "compiler/markup_names.h"
#include "compiler/numbered_tables.h"
#include "compiler/paragraph_files.h"
#include "compiler/picture_words_table.h"
#include "compiler/variable_table.h"
#include "compiler/word_storage.h"

namespace qf::compiler {

// `names` views `variables`, so it is emplaced only after `variables` is filled. The struct lives
// on the heap behind a pointer, so the viewed vector does not move.
struct PreparedTables {
  HeaderSettings header;
  std::vector<VariableSpec> variables;
  std::vector<PictureSpec> pictures;
  std::vector<RestartSpec> restarts;
  std::vector<SoundSpec> sounds;
  ChunkPlan plan;
  std::optional<MarkupNames> names;  // of `variables`, which it views
};

// Defined here, where PreparedTables is complete, so code that sees only its declaration can still
// own it through PreparedTablesPtr.
void PreparedTablesDeleter::operator()(const PreparedTables* tables) const { delete tables; }

namespace {

constexpr std::string_view kTableFiles[] = {"header.txt", "variables.txt", "pictures.txt",    "restarts.txt",
                                            "sounds.txt", "chunks.txt",    "picture_words.txt"};

// A table file that is not given reads as empty: defaults, or an empty table.
std::string_view Contents(const BookSource& source, const std::string& name) {
  auto it = source.files.find(name);
  return it == source.files.end() ? std::string_view() : std::string_view(it->second);
}

void CheckFileNames(const BookSource& source, Diagnostics& diagnostics) {
  for (const auto& [name, contents] : source.files) {
    // Any name under paragraphs/ passes this check. A table name must match exactly, so
    // "Header.txt" is an error.
    bool known = name.starts_with("paragraphs/");
    for (std::string_view table : kTableFiles) known = known || name == table;
    if (!known)
      diagnostics.Error(name, {}, "not a book source file: expected header.txt, variables.txt, "
                                 "pictures.txt, restarts.txt, sounds.txt, chunks.txt, "
                                 "picture_words.txt or paragraphs/<n>.qf");
  }
}

// A table file the source gives is read from it; one it leaves out comes from the
// prepared tables, or reads as empty.
template <typename Table, typename Reader>
Table TableOf(const BookSource& source, const std::string& name, const Table* prepared, Reader read,
              Diagnostics& d) {
  // A file the source gives, even an empty one, replaces the prepared table.
  if (prepared && !source.files.contains(name)) return *prepared;
  return read(name, Contents(source, name), d);
}

BookParts ReadParts(const BookSource& source, const CompileOptions& options, Diagnostics& d) {
  const PreparedTables* ready = options.tables;
  BookParts parts;
  parts.header = TableOf(source, "header.txt", ready ? &ready->header : nullptr, ReadHeader, d);
  parts.variables = TableOf(source, "variables.txt", ready ? &ready->variables : nullptr, ReadVariables, d);
  parts.pictures = TableOf(source, "pictures.txt", ready ? &ready->pictures : nullptr, ReadPictures, d);
  parts.restarts = TableOf(source, "restarts.txt", ready ? &ready->restarts : nullptr, ReadRestarts, d);
  parts.sounds = TableOf(source, "sounds.txt", ready ? &ready->sounds : nullptr, ReadSounds, d);
  ChunkPlan plan = TableOf(source, "chunks.txt", ready ? &ready->plan : nullptr, ReadChunkPlan, d);
  // The names must match the variables in use. They are the prepared names when the prepared
  // variables were taken; otherwise they are built from the source's own variables.
  const bool preparedNames = ready && !source.files.contains("variables.txt");
  static const std::vector<VariableSpec> kNone;
  // When prepared names are used, the unused ownNames is built over an empty list instead of
  // building names a second time.
  const MarkupNames ownNames(preparedNames ? kNone : parts.variables);
  auto paragraphs = ReadParagraphs(source, preparedNames ? *ready->names : ownNames, d);
  // Turning markup checks off skips only CheckBook; reading paragraphs and storing words still
  // report their errors.
  if (options.checkMarkup)
    CheckBook({parts.header, parts.variables, parts.pictures, parts.restarts, parts.sounds},
              paragraphs, d);
  // Plan problems are reported against chunks.txt, even when the plan came from prepared tables.
  parts.words = StoreWords(paragraphs, plan, "chunks.txt", d);
  return parts;
}

}  // namespace

PreparedTablesPtr PrepareTables(const BookSource& tables, std::vector<std::string>* errors) {
  Diagnostics d;
  auto ready = std::make_unique<PreparedTables>();
  ready->header = ReadHeader("header.txt", Contents(tables, "header.txt"), d);
  ready->variables = ReadVariables("variables.txt", Contents(tables, "variables.txt"), d);
  ready->pictures = ReadPictures("pictures.txt", Contents(tables, "pictures.txt"), d);
  ready->restarts = ReadRestarts("restarts.txt", Contents(tables, "restarts.txt"), d);
  ready->sounds = ReadSounds("sounds.txt", Contents(tables, "sounds.txt"), d);
  ready->plan = ReadChunkPlan("chunks.txt", Contents(tables, "chunks.txt"), d);
  ready->names.emplace(ready->variables);
  // Any diagnostic fails the whole preparation; its messages go to `errors`, and no partly read
  // tables are returned.
  if (!d.empty()) {
    for (std::string& error : d.Take()) errors->push_back(std::move(error));
    return nullptr;
  }
  return PreparedTablesPtr(ready.release());
}

CompileResult CompileBook(const BookSource& source, const CompileOptions& options) {
  Diagnostics diagnostics;
  CheckFileNames(source, diagnostics);
  BookParts parts = ReadParts(source, options, diagnostics);
  const std::vector<book::PictureSaying> sayings =
      ReadPictureWords("picture_words.txt", Contents(source, "picture_words.txt"), parts.pictures, diagnostics);
  // With errors, both outputs are empty, but the warnings are still returned.
  if (!diagnostics.empty()) return {{}, {}, diagnostics.Take(), diagnostics.TakeWarnings()};
  try {
    std::vector<uint8_t> file = WriteBookFile(parts);
    // The picture-word table is made from the finished file, so it must come after WriteBookFile.
    std::vector<uint8_t> words = WritePictureWords(file, sayings);
    return {std::move(file), std::move(words), {}, diagnostics.TakeWarnings()};
  } catch (const std::exception& fault) {
    return {{}, {}, {std::string("bookc: cannot lay out the image: ") + fault.what()}, diagnostics.TakeWarnings()};
  }
}

}  // namespace qf::compiler
