/*
 * Checks one paragraph's commands against the book. It scans the assembled text with ScanMarkup,
 * turns each command's reading problems and each use (target, picture, restart point, sound) into
 * findings, and then adds the scanner's own problems. Findings are held until the end and then
 * sent to Diagnostics sorted by position, each offset in the assembled text turned into a place by
 * AssembledMarkup. Run returns the paragraph numbers the page links to, including targets that
 * have no file.
 */
#include "compiler/page_checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "book/image_layout.h"
#include "compiler/assembled_markup.h"
#include "compiler/markup_scan.h"

namespace qf::compiler {
namespace {

std::string TableRange(const char* what, size_t count) {
  // For example, 3 pictures give "the picture table holds pictures 0 to 2".
  if (count == 0) return std::string("the book has no ") + what + "s";
  return std::string("the ") + what + " table holds " + what + "s 0 to " +
         std::to_string(count - 1);
}

class ParagraphChecker {
public:
  ParagraphChecker(const ParagraphWords& paragraph, const BookTables& tables,
                   const std::map<int, ParagraphWords>& paragraphs, Diagnostics& diagnostics)
      : paragraph_(paragraph), tables_(tables), paragraphs_(paragraphs),
        diagnostics_(diagnostics), markup_(paragraph) {}

  std::set<int> Run() {
    ScanFindings found = ScanMarkup(markup_.text());
    for (const ScannedCommand& command : found.commands) Command(command);
    // Scanner problems are added after the command findings; the stable sort keeps that order at
    // equal positions.
    for (const ScanProblem& problem : found.problems) Error(problem.begin, problem.message);
    // In the order of the page, so that a message reads next to its neighbours.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.at < b.at; });
    for (const Finding& f : findings_) {
      if (f.warning) diagnostics_.Warning(paragraph_.file, markup_.PlaceAt(f.at), f.message);
      else diagnostics_.Error(paragraph_.file, markup_.PlaceAt(f.at), f.message);
    }
    return std::move(links_);
  }

private:
  void Command(const ScannedCommand& command) {
    size_t arguments = command.begin + 1;  // command spans count from after the '<'
    for (const CommandProblem& problem : command.reading.problems) {
      size_t begin = arguments + problem.span.begin, end = arguments + problem.span.end;
      // Only when the problem has its own span is the offending text quoted before the message.
      std::string quote = problem.quoteSpan ? "'" + markup_.Quote(begin, end) + "' " : "";
      Error(begin, "'" + markup_.Quote(command.begin, command.end) + "': " + quote + problem.message);
    }
    for (const CommandUse& use : command.reading.uses) {
      size_t begin = arguments + use.span.begin, end = arguments + use.span.end;
      Use(use, begin, markup_.Quote(begin, end));
    }
  }

  void Use(const CommandUse& use, size_t at, const std::string& written) {
    long long v = use.value;
    switch (use.kind) {
      case CommandUse::Target: return Target(v, at, written);
      case CommandUse::Picture: return InTable(v, tables_.pictures.size(), "picture", at, written);
      case CommandUse::RestartPoint:
        return InTable(v, tables_.restarts.size(), "restart point", at, written);
      case CommandUse::Sound: return InTable(v, tables_.sounds.size(), "sound", at, written);
    }
  }

  void InTable(long long value, size_t count, const char* what, size_t at,
               const std::string& written) {
    // A negative value also fails, since it is tested before the size comparison.
    if (value >= 0 && size_t(value) < count) return;
    Error(at, "'" + written + "' names " + what + " " + std::to_string(value) +
                  ", beyond the table: " + TableRange(what, count));
  }

  // Paragraphs not written yet are expected while the book grows: a warning, not an error.
  void Target(long long reference, size_t at, const std::string& written) {
    // Targets are paragraph numbers minus one, so a target of 4 leads to paragraph 5.
    if (reference < 0 || reference >= book::layout::kParagraphCount) {
      Error(at, "'" + written + "' is a target outside the book: targets are paragraph numbers "
                                "minus one, 0 to 249 (write @N for paragraph N)");
      return;
    }
    int paragraph = int(reference) + 1;
    // The link is recorded even when the paragraph has no file, and the warning follows.
    links_.insert(paragraph);
    if (!paragraphs_.contains(paragraph))
      findings_.push_back({at, true, "'" + written + "' leads to paragraph " +
                                         std::to_string(paragraph) + ", which has no file"});
  }

  void Error(size_t at, std::string message) {
    findings_.push_back({at, false, std::move(message)});
  }

  struct Finding {
    size_t at;  // in the assembled text
    bool warning;
    std::string message;
  };

  const ParagraphWords& paragraph_;
  const BookTables& tables_;
  const std::map<int, ParagraphWords>& paragraphs_;
  Diagnostics& diagnostics_;
  AssembledMarkup markup_;
  std::set<int> links_;
  std::vector<Finding> findings_;
};

}  // namespace

std::set<int> CheckParagraph(const ParagraphWords& paragraph, const BookTables& tables,
                             const std::map<int, ParagraphWords>& paragraphs,
                             Diagnostics& diagnostics) {
  return ParagraphChecker(paragraph, tables, paragraphs, diagnostics).Run();
}

}  // namespace qf::compiler
