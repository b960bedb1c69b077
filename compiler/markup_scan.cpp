/*
 * Walks a paragraph's assembled text one character at a time through four states (in a word, in a
 * command, between words, after a conditional command) and collects two lists: every command, read
 * by ReadCommand at its '>', and every problem found. Plain text since the last command is counted
 * as pending; a command clears the count, and so does a blank once the count passes kEarlyFlush,
 * so only a tail left pending at the end is reported. A command whose reading has title 1 starts
 * title mode, which keeps pending text until a title -1 command. Between a conditional command and
 * its '{', digits build a skip count that OpenBlock checks against the block; any other non-blank
 * character is collected as dropped and reported by LeaveCondition.
 */
#include "compiler/markup_scan.h"

#include "compiler/diagnostics.h"

namespace qf::compiler {
namespace {

// For example, 150 gathered characters followed by a blank make pending_ 151, which resets it to 0
// outside a title.
constexpr size_t kEarlyFlush = 150;  // pending text longer than this goes out at a blank

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class MarkupScanner {
public:
  explicit MarkupScanner(std::string_view text) : text_(text) {}

  ScanFindings Run() {
    // at_ is a member so that the helpers Step calls can record positions.
    for (at_ = 0; at_ < text_.size(); ++at_) Step(text_[at_]);
    // A condition still open at the end of the text reports its dropped characters here.
    LeaveCondition();
    // An unclosed title takes precedence: its pending text is not reported a second time. The span
    // of three characters covers the opening command's "<H>".
    if (titleMode_)
      Problem(titleStart_, titleStart_ + 3,
              "'<H>' opens a title that no '<J>' closes: its text is never shown");
    else if (pending_ > 0)
      Problem(pendingStart_, pendingEnd_,
              "'" + Shown(Trimmed(pendingStart_, pendingEnd_)) +
                  "' after the paragraph's last command is never shown; end the paragraph "
                  "with a command, such as <G>");
    return std::move(out_);
  }

private:
  enum class State { InWord, InCommand, BetweenWords, AfterCondition };

  void Step(char c) {
    // Inside a command only '>' matters, so a '<' there never starts a new command; ReadCommand
    // sees everything between the brackets.
    if (state_ == State::InCommand) return c == '>' ? EndCommand() : void();
    if (c == '<') {
      // Leaving the condition first reports text dropped before this command.
      LeaveCondition();
      return StartCommand();
    }
    if (state_ == State::AfterCondition) return AfterCondition(c);
    // A '{' outside a condition is neither gathered nor a state change; it only clears any skip
    // count.
    if (c == '{') return void(skipCount_ = 0);
    if (c == '}') return void(state_ = State::BetweenWords);
    if (c == '>') return Problem(at_, at_ + 1, "a '>' outside a command is never shown");
    // Blanks after a command or a '}' are never counted as pending, so a trailing blank leaves
    // nothing to report.
    if (c == ' ' && state_ == State::BetweenWords) return;
    Gather(c);
  }

  void Gather(char c) {
    if (pending_ == 0) pendingStart_ = at_;
    ++pending_;
    pendingEnd_ = at_ + 1;
    state_ = State::InWord;
    if (c == ' ' && !titleMode_ && pending_ > kEarlyFlush) pending_ = 0;
  }

  void StartCommand() {
    if (!titleMode_) pending_ = 0;
    commandStart_ = at_;
    state_ = State::InCommand;
  }

  void EndCommand() {
    std::string_view inside = text_.substr(commandStart_ + 1, at_ - commandStart_ - 1);
    ScannedCommand command{commandStart_, at_ + 1, ReadCommand(inside)};
    int title = command.reading.title;
    // Only the first opener's position is kept while a title is open.
    if (title == 1 && !titleMode_) titleStart_ = commandStart_;
    if (title == -1) pending_ = 0;  // the title goes out at <J>
    if (title != 0) titleMode_ = title == 1;
    state_ = command.reading.conditional ? State::AfterCondition : State::BetweenWords;
    skipCount_ = 0;
    skipStart_ = 0;
    out_.commands.push_back(std::move(command));
  }

  // Between a conditional command and its '{' only digits count, as a skip count; the
  // reader drops everything else.
  void AfterCondition(char c) {
    if (c == '{') {
      LeaveCondition();
      return OpenBlock();
    }
    if (c == '}') {
      LeaveCondition();
      return void(state_ = State::BetweenWords);
    }
    if (c == ' ') return;
    if (IsDigit(c)) {
      if (skipStart_ == 0) skipStart_ = at_;
      // The cap keeps the count from overflowing: "1234567" stops at 123456, since no digit is
      // added once the count reaches 100000.
      if (skipCount_ < 100000) skipCount_ = skipCount_ * 10 + (c - '0');
      return;
    }
    // One span runs from the first dropped character to the last, so blanks between them fall
    // inside it.
    if (dropped_.begin == dropped_.end) dropped_.begin = at_;
    dropped_.end = at_ + 1;
  }

  void LeaveCondition() {
    if (dropped_.begin == dropped_.end) return;
    Problem(dropped_.begin, dropped_.end,
            "'" + Shown(Trimmed(dropped_.begin, dropped_.end)) +
                "' between a conditional command and its '{' is never shown");
    dropped_ = {};
  }

  // A false block is jumped by the skip count, then skipped to the next '}': a count that
  // jumps that '}' hides everything up to the next block's end.
  void OpenBlock() {
    size_t close = text_.find('}', at_ + 1);
    // For example, '{' at index 10 and '}' at 13 give 13 - 10 - 1 = 2 characters, so a skip count
    // of 3 is reported; with no '}' the block runs to the end of the text.
    size_t inside = (close == std::string_view::npos ? text_.size() : close) - at_ - 1;
    if (skipCount_ > 0 && size_t(skipCount_) > inside)
      Problem(skipStart_, at_, "the skip count " + std::to_string(skipCount_) +
                                   " runs past the block's '}': the block holds " +
                                   std::to_string(inside) + " characters as the reader sees "
                                   "them (words joined by single blanks)");
    skipCount_ = 0;
    state_ = State::BetweenWords;
  }

  std::string_view Trimmed(size_t begin, size_t end) const {
    std::string_view t = text_.substr(begin, end - begin);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  }

  void Problem(size_t begin, size_t end, std::string message) {
    out_.problems.push_back({begin, end, std::move(message)});
  }

  std::string_view text_;
  size_t at_ = 0;
  State state_ = State::BetweenWords;
  size_t pending_ = 0, pendingStart_ = 0, pendingEnd_ = 0;
  bool titleMode_ = false;
  size_t titleStart_ = 0;
  size_t commandStart_ = 0;
  CommandSpan dropped_;
  long long skipCount_ = 0;
  size_t skipStart_ = 0;
  ScanFindings out_;
};

}  // namespace

ScanFindings ScanMarkup(std::string_view assembled) { return MarkupScanner(assembled).Run(); }

}  // namespace qf::compiler
