#pragma once
// A new edition of the book being read, as an author saves it, and what becomes of the
// reading: the new book read where the reading stands, the new book started at its
// beginning when the reading would no longer mean the same in it, or the last good book
// kept with the messages that say why. Every front end and the driver share these rules.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "shell/book_argument.h"
#include "shell/platform_parts.h"
#include "shell/reader.h"

namespace qf::shell {

// The same number of variables, each of the same kind with the same number of values: a
// reading's value bytes then name the same things in both.
bool SameVariableShape(const book::Book& before, const book::Book& after);

enum class EditionOutcome {
  Unchanged,     // nothing the reader sees changed
  KeepReading,   // the new edition read where the reading stands
  StartAgain,    // the new edition read from its beginning, every value reset
  KeepLastGood,  // not taken: the last good edition stays on the page
};

struct EditionReport {
  EditionOutcome outcome = EditionOutcome::Unchanged;
  std::string headline;               // what the reader is told; empty: nothing to tell
  std::vector<std::string> details;   // the compiler's errors, or why the file cannot be read
  std::vector<std::string> warnings;  // the compiler's warnings, whatever the outcome
};

// The book a front end reads, with its reader. A new edition gets a new reader built over
// it; nothing is ever assigned over a book that a reader holds.
class LiveBook {
public:
  // Hands each reader, the first and every successor, to the platform that delivers the
  // window's messages.
  using Attach = std::function<void(Reader&)>;

  // A book its caller keeps for the whole run; it has no source to read again.
  LiveBook(const book::Book& book, PlatformParts parts, Attach attach);
  // A book opened from the command line, kept here; a source folder can be read again.
  LiveBook(OpenedBook opened, PlatformParts parts, Attach attach);
  LiveBook(const LiveBook&) = delete;
  LiveBook& operator=(const LiveBook&) = delete;

  Reader& reader() { return *reader_; }
  const Reader& reader() const { return *reader_; }
  const book::Book& book() const { return *book_; }
  // Empty when the book did not come from a source folder.
  const std::filesystem::path& sourceFolder() const { return folder_; }

  // The source folder compiled again and taken as the next edition.
  EditionReport Reload();
  // A compile's result, the book file it made (with the words its pictures say) or its
  // errors, taken as the next edition.
  EditionReport TakeEdition(std::vector<uint8_t> file, std::vector<std::string> errors,
                            std::vector<uint8_t> pictureWords = {});

private:
  void Replace(std::unique_ptr<book::Book> edition, std::vector<uint8_t> file, std::vector<uint8_t> pictureWords,
               bool keepReading);

  std::unique_ptr<book::Book> owned_;
  const book::Book* book_;
  std::vector<uint8_t> file_;
  std::vector<uint8_t> pictureWords_;
  std::filesystem::path folder_;
  PlatformParts parts_;
  Attach attach_;
  std::unique_ptr<Reader> reader_;
};

}  // namespace qf::shell
