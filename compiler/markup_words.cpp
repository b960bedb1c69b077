/*
 * Cuts markup into words in three modes (plain text, inside a command, inside a double-quoted text
 * within a command), walking it one character at a time. Every character put into a word records
 * the span of markup it came from, so a word and its spans grow together and EndWord moves both
 * out at once. Inside a command, outside the answers of an S command, a named form is translated
 * by MarkupNames and its raw characters are put into the word, each pointing at the whole form.
 * Errors go to Diagnostics at the place computed from their offset, and Finish reports a quote,
 * command or block still open at the end.
 */
#include "compiler/markup_words.h"

namespace qf::compiler {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class MarkupCutter {
public:
  MarkupCutter(std::string_view file, std::string_view text, const MarkupNames& names,
               Diagnostics& diagnostics)
      : file_(file), text_(text), names_(names), diagnostics_(diagnostics) {}

  MarkupWords Run() {
    while (at_ < text_.size()) Step();
    EndWord();
    Finish();
    return std::move(out_);
  }

private:
  enum class Mode { Text, Command, Quote };

  void Step() {
    char c = text_[at_];
    if (c == '\0') {
      // Every NUL is skipped and never stored, but only the first one is reported.
      if (!sawNul_) Error(at_, "a NUL byte cannot be stored in a word");
      sawNul_ = true;
      ++at_;
    } else if (mode_ == Mode::Quote && IsSpace(c)) {
      QuotedSpace();
    } else if (IsSpace(c)) {
      Space(c);
    } else if (lineStart_ && c == '#' && mode_ == Mode::Text) {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;  // a comment line
    } else if (mode_ == Mode::Command && !inAnswer_ && MarkupNames::StartsNamedForm(text_, at_)) {
      NamedForm();
    } else {
      lineStart_ = false;
      if (mode_ == Mode::Text) TextChar(c);
      else CommandChar(c);
      // The brackets and braces themselves are stored in the word along with the other characters.
      Put(c, at_, at_ + 1);
      ++at_;
    }
  }

  void Put(char c, size_t begin, size_t end) {
    if (sources_.empty()) sources_.reserve(16);  // most words are short: one allocation
    word_ += c;
    sources_.push_back({uint32_t(begin), uint32_t(end)});
  }

  void Space(char c) {
    EndWord();
    if (c == '\n') {
      ++line_;
      lineStart_ = true;
    }
    ++at_;
  }

  // A run of white space inside a quoted text is kept when it is all blanks; one that
  // breaks the line becomes a single blank, so a long caption may be wrapped.
  void QuotedSpace() {
    size_t start = at_;
    bool onlyBlanks = true;
    for (; at_ < text_.size() && IsSpace(text_[at_]); ++at_) {
      if (text_[at_] != ' ') onlyBlanks = false;
      if (text_[at_] == '\n') ++line_;
    }
    // For example, "a\n  b" in a quote becomes "a b", its one blank spanning all three white space
    // characters, while "a  b" keeps both blanks, each with its own span.
    if (!onlyBlanks) return Put(' ', start, at_);
    for (size_t i = start; i < at_; ++i) Put(' ', i, i + 1);
  }

  // Translated here, before the word is ended, so that the blanks of %{Fire Gems Owned}
  // never cut it.
  void NamedForm() {
    lineStart_ = false;
    // The letter right after the command's '<' decides whether a condition is being read.
    const char letter = commandStart_ + 1 < text_.size() ? text_[commandStart_ + 1] : '\0';
    MarkupNames::Translation t = names_.Translate(text_, at_, letter == 'O' || letter == 'o');
    if (!t.error.empty()) Error(at_, t.error);
    // When the translation fails, its raw text is empty, so nothing is put and only the error
    // remains.
    for (char c : t.raw) Put(c, at_, at_ + t.length);
    // The form's source characters are skipped, counting any newline inside it so that later line
    // numbers stay right.
    for (size_t end = at_ + t.length; at_ < end; ++at_)
      if (text_[at_] == '\n') ++line_;
  }

  void TextChar(char c) {
    if (c == '<') {
      mode_ = Mode::Command;
      commandLine_ = line_;
      commandStart_ = at_;
    } else if (c == '{') {
      // The error is reported, but the block is still restarted at this second '{', so later
      // messages name this line.
      if (blockOpen_)
        Error(at_, "'{' inside the block opened on line " + std::to_string(blockLine_) +
                       ": blocks do not nest");
      blockOpen_ = true;
      blockLine_ = line_;
      blockStart_ = at_;
    } else if (c == '}') {
      if (!blockOpen_) Error(at_, "'}' without a '{' before it");
      blockOpen_ = false;
    }
  }

  void CommandChar(char c) {
    bool quoted = mode_ == Mode::Quote;
    if (c == '"') {
      mode_ = quoted ? Mode::Command : Mode::Quote;
      quoteStart_ = at_;
    } else if (c == '>') {
      if (quoted)
        Error(quoteStart_, "a double quote is left open in the command that ends on line " +
                               std::to_string(line_));
      mode_ = Mode::Text;
      inAnswer_ = false;
    } else if (c == '<') {
      // The stray '<' is taken as the start of a new command, so the rest is read as that command.
      Error(at_, "'<' inside the command opened on line " + std::to_string(commandLine_) +
                     ", which has no '>'");
      mode_ = Mode::Command;
      commandLine_ = line_;
      commandStart_ = at_;
      inAnswer_ = false;
    } else if (c == '{' || c == '}') {
      Error(at_, std::string("'") + c + "' inside the command opened on line " +
                     std::to_string(commandLine_));
    } else if (!quoted) {
      PlainCommandChar(c);
    }
  }

  // The answers of <S (answer) t ...> are texts the reader types, not arguments: no
  // variable or named form is read inside them.
  void PlainCommandChar(char c) {
    // Only in a command whose letter is S do parentheses mark an answer; inside one a '%' is not
    // checked.
    bool typedAnswers = commandStart_ + 1 < text_.size() && text_[commandStart_ + 1] == 'S';
    if (typedAnswers && c == '(') inAnswer_ = true;
    else if (typedAnswers && c == ')') inAnswer_ = false;
    else if (c == '%' && !inAnswer_) CheckVariable();
  }

  void CheckVariable() {
    size_t i = at_ + 1;
    long long n = 0;
    // For example, with 5 variables "%7" is reported as beyond "%0 to %4"; the cap stops the
    // number overflowing on a long run of digits, and the message quotes at most 12 of them.
    if (i >= text_.size() || !IsDigit(text_[i])) return;
    for (; i < text_.size() && IsDigit(text_[i]); ++i)
      if (n < 1000000000) n = n * 10 + (text_[i] - '0');
    int count = names_.variableCount();
    if (n < count) return;
    std::string table = count == 0 ? "the book has no variables"
                                   : "the book's variables are %0 to %" + std::to_string(count - 1);
    Error(at_, "%" + std::string(text_.substr(at_ + 1, std::min<size_t>(i - at_ - 1, 12))) +
                   " names a variable beyond the table: " + table);
  }

  void EndWord() {
    // Inside a quote the word stays open; at the end of the text Finish stores it anyway.
    if (mode_ == Mode::Quote || word_.empty()) return;
    out_.words.push_back(std::move(word_));
    out_.sources.push_back(std::move(sources_));
    word_.clear();
    sources_.clear();
  }

  void Finish() {
    if (!word_.empty()) {
      out_.words.push_back(std::move(word_));
      out_.sources.push_back(std::move(sources_));
    }
    if (mode_ == Mode::Quote)
      Error(quoteStart_, "a double quote is left open in a command at the end of the paragraph");
    // Quote mode is not Text either, so an unclosed quote gives both this message and the one
    // above.
    if (mode_ != Mode::Text)
      Error(commandStart_, "command never closed: '<' without its '>' before the end of the paragraph");
    if (blockOpen_) Error(blockStart_, "'{' never closed: its '}' is missing");
  }

  void Error(size_t offset, const std::string& message) {
    if (diagnostics_.stopped()) return;  // finding the place costs a pass over the text
    diagnostics_.Error(file_, PlaceOf(text_, offset), message);
  }

  std::string_view file_;
  std::string_view text_;
  const MarkupNames& names_;
  Diagnostics& diagnostics_;
  MarkupWords out_;
  std::string word_;
  std::vector<SourceSpan> sources_;
  size_t at_ = 0;
  // Lines count from 1.
  int line_ = 1;
  bool lineStart_ = true;
  Mode mode_ = Mode::Text;
  bool inAnswer_ = false;
  int commandLine_ = 0, blockLine_ = 0;
  size_t commandStart_ = 0, quoteStart_ = 0, blockStart_ = 0;
  bool blockOpen_ = false;
  bool sawNul_ = false;
};

}  // namespace

MarkupWords CutMarkup(std::string_view file, std::string_view markup, const MarkupNames& names,
                      Diagnostics& diagnostics) {
  return MarkupCutter(file, markup, names, diagnostics).Run();
}

}  // namespace qf::compiler
