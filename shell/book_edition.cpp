/*
 * Keeps the book being read, borrowed or owned, with one Reader over it, and swaps both when a new
 * edition comes. Reload recompiles the source folder and passes the result to TakeEdition, which
 * refuses an edition that failed to compile or cannot be read, ignores one with unchanged bytes,
 * and otherwise builds a new Book that Replace hands to a fresh Reader. Attach sees each reader
 * before it takes over.
 */
#include "shell/book_edition.h"

#include "book/variables.h"
#include "compiler/open_book.h"

namespace qf::shell {

// A changed count, or any variable whose kind or value count differs (say 3 values becoming 4),
// ends the comparison as false.
bool SameVariableShape(const book::Book& before, const book::Book& after) {
  if (before.variableCount() != after.variableCount()) return false;
  for (int v = 0; v < before.variableCount(); ++v)
    if (book::Kind(before, v) != book::Kind(after, v) || book::ValueCount(before, v) != book::ValueCount(after, v))
      return false;
  return true;
}

LiveBook::LiveBook(const book::Book& book, PlatformParts parts, Attach attach)
    : book_(&book), parts_(parts), attach_(std::move(attach)), reader_(std::make_unique<Reader>(book, parts)) {
  attach_(*reader_);
}

// owned_ is declared before book_, and reader_ after both, so book_ already points at the moved-in
// book when the Reader is built over it.
LiveBook::LiveBook(OpenedBook opened, PlatformParts parts, Attach attach)
    : owned_(std::move(opened.book)),
      book_(owned_.get()),
      file_(std::move(opened.file)),
      pictureWords_(std::move(opened.pictureWords)),
      folder_(std::move(opened.sourceFolder)),
      parts_(parts),
      attach_(std::move(attach)),
      reader_(std::make_unique<Reader>(*book_, parts)) {
  attach_(*reader_);
}

EditionReport LiveBook::Reload() {
  std::vector<std::string> errors, warnings;
  std::vector<uint8_t> words;
  std::vector<uint8_t> file = compiler::CompileFolder(folder_, errors, warnings, &words);
  EditionReport report = TakeEdition(std::move(file), std::move(errors), std::move(words));
  // Warnings are set after TakeEdition, so they return whatever the outcome, even when errors kept
  // the last good book.
  report.warnings = std::move(warnings);
  return report;
}

EditionReport LiveBook::TakeEdition(std::vector<uint8_t> file, std::vector<std::string> errors,
                                    std::vector<uint8_t> pictureWords) {
  EditionReport report;
  if (!errors.empty()) {
    report.outcome = EditionOutcome::KeepLastGood;
    report.headline = "The book does not compile; the last good one stays on the page.";
    report.details = std::move(errors);
    return report;
  }
  // A save that changed nothing the reader sees, or hears.
  if (file == file_ && pictureWords == pictureWords_) return report;
  std::string why;
  std::unique_ptr<book::Book> edition = book::Book::FromFile(file, {.pictureWords = pictureWords}, &why);
  if (!edition) {
    report.outcome = EditionOutcome::KeepLastGood;
    report.headline = "The compiled book cannot be read; the last good one stays on the page.";
    report.details.push_back(why);
    return report;
  }
  const bool sameShape = SameVariableShape(*book_, *edition);
  Replace(std::move(edition), std::move(file), std::move(pictureWords), sameShape);
  if (sameShape) {
    report.outcome = EditionOutcome::KeepReading;
  } else {
    report.outcome = EditionOutcome::StartAgain;
    report.headline =
        "The book's variables changed, so the reading cannot carry over: the book starts again at its beginning.";
  }
  return report;
}

// The old reader hands its window and state file to the new one and goes before its book.
void LiveBook::Replace(std::unique_ptr<book::Book> edition, std::vector<uint8_t> file,
                       std::vector<uint8_t> pictureWords, bool keepReading) {
  std::unique_ptr<Reader> successor = std::make_unique<Reader>(*edition, parts_);
  attach_(*successor);
  successor->Succeed(*reader_, keepReading);
  // Moving reader_ before owned_ destroys the old reader while its book still exists; the other
  // order would leave it holding a freed book.
  reader_ = std::move(successor);
  owned_ = std::move(edition);
  book_ = owned_.get();
  file_ = std::move(file);
  pictureWords_ = std::move(pictureWords);
}

}  // namespace qf::shell
