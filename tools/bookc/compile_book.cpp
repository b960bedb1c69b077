/*
 * Compiles a book source held in memory. It first checks each file name against the known tables
 * and the paragraphs/ folder, then reads every table and paragraph into BookParts through one
 * shared Diagnostics, so one run reports every bad file. Variables are read before the paragraphs
 * because ReadParagraphs needs them. The chunk plan is read early but used only by StoreWords. The
 * image is laid out only when no error was recorded, and a fault thrown while laying it out
 * becomes a single error with an empty file.
 */
#include <exception>
#include <string_view>

#include "tools/bookc/bookc.h"
#include "tools/bookc/book_checks.h"
#include "tools/bookc/chunk_plan.h"
#include "tools/bookc/header_table.h"
#include "tools/bookc/image_writer.h"
#include "tools/bookc/numbered_tables.h"
#include "tools/bookc/paragraph_files.h"
#include "tools/bookc/variable_table.h"
#include "tools/bookc/word_storage.h"

namespace qf::bookc {
namespace {

// These are the six table files a source may give besides paragraphs/; CheckFileNames refuses any
// other name.
constexpr std::string_view kTableFiles[] = {"header.txt",  "variables.txt", "pictures.txt",
                                            "restarts.txt", "sounds.txt",   "chunks.txt"};

// A table file that is not given reads as empty: defaults, or an empty table.
std::string_view Contents(const BookSource& source, const std::string& name) {
  // A file that is not given yields an empty view, which each reader takes as defaults or an empty
  // table. The view points into `source`, which outlives every read.
  auto it = source.files.find(name);
  return it == source.files.end() ? std::string_view() : std::string_view(it->second);
}

void CheckFileNames(const BookSource& source, Diagnostics& diagnostics) {
  for (const auto& [name, contents] : source.files) {
    bool known = name.starts_with("paragraphs/");
    for (std::string_view table : kTableFiles) known = known || name == table;
    if (!known)
      diagnostics.Error(name, {}, "not a book source file: expected header.txt, variables.txt, "
                                 "pictures.txt, restarts.txt, sounds.txt, chunks.txt or "
                                 "paragraphs/<n>.qf");
  }
}

BookParts ReadParts(const BookSource& source, const CompileOptions& options, Diagnostics& d) {
  BookParts parts;
  parts.header = ReadHeader("header.txt", Contents(source, "header.txt"), d);
  parts.variables = ReadVariables("variables.txt", Contents(source, "variables.txt"), d);
  parts.pictures = ReadPictures("pictures.txt", Contents(source, "pictures.txt"), d);
  parts.restarts = ReadRestarts("restarts.txt", Contents(source, "restarts.txt"), d);
  parts.sounds = ReadSounds("sounds.txt", Contents(source, "sounds.txt"), d);
  ChunkPlan plan = ReadChunkPlan("chunks.txt", Contents(source, "chunks.txt"), d);
  // These are the variables read just above; the paragraphs are read after them because their
  // markup resolves %n and %{Name} against this table.
  auto paragraphs = ReadParagraphs(source, parts.variables, d);
  if (options.checkMarkup)
    CheckBook({parts.header, parts.variables, parts.pictures, parts.restarts, parts.sounds},
              paragraphs, d);
  parts.words = StoreWords(paragraphs, plan, "chunks.txt", d);
  return parts;
}

}  // namespace

CompileResult CompileBook(const BookSource& source, const CompileOptions& options) {
  Diagnostics diagnostics;
  CheckFileNames(source, diagnostics);
  BookParts parts = ReadParts(source, options, diagnostics);
  // Any error, from any file, stops here, so WriteBookFile only ever sees parts that read without
  // error.
  if (!diagnostics.empty()) return {{}, diagnostics.Take(), diagnostics.TakeWarnings()};
  try {
    return {WriteBookFile(parts), {}, diagnostics.TakeWarnings()};
  } catch (const std::exception& fault) {
    // This message carries no file:line prefix, because the fault comes from laying out the whole
    // image, not from one source line.
    return {{}, {std::string("bookc: cannot lay out the image: ") + fault.what()},
            diagnostics.TakeWarnings()};
  }
}

}  // namespace qf::bookc
