#include "script/script_engine.h"

#include <algorithm>
#include <cstdint>

#include "book/byte_scan.h"
#include "script/mark_search.h"

namespace qf::script {
namespace {

constexpr int kEarlyFlushLength = 150;
constexpr int kMaxSkipCount = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The way the scanner looks for its next mark: the one bench/scan_paths_bench.cpp shows
// faster than the plain loop.
#if defined(__SSE2__)
size_t NextMark(std::string_view text, size_t from) { return NextMarkSse2(text, from); }
#else
size_t NextMark(std::string_view text, size_t from) { return NextMarkPlain(text, from); }
#endif

}  // namespace

ScriptEngine::ScriptEngine(book::Reading& reading, display::PageBuild page, ScriptNavigator& navigator,
                           book::Random& random, platform::SoundPlayer& sound)
    : reading_(reading),
      book_(reading.book()),
      display_(page.list),
      controls_(page.controls),
      navigator_(navigator),
      reporter_(page.list.reporter()),
      random_(random),
      sound_(sound),
      conditions_(reading, page.list.reporter()) {}

void ScriptEngine::ScanParagraph(std::string_view text) {
  hotwords_.Clear();
  pending_.Clear();
  // A title left open by the previous paragraph would swallow this whole page.
  titleMode_ = false;
  lastCondition_ = true;
  state_ = ScanState::BetweenWords;
  readPosition_ = 0;
  text_ = text.substr(0, text.find('\0'));  // a skip count may not jump the terminator
  markSearchedFrom_ = 1;  // nothing searched yet
  nextMark_ = 0;
  // A run stops only where one character must be stepped on its own, so each run is
  // followed by that character's step straight away.
  while (size_t(readPosition_) < text_.size()) {
    TakeRun();
    if (size_t(readPosition_) >= text_.size()) break;
    const char c = text_[size_t(readPosition_)];
    ++readPosition_;
    Step(c);
  }
  text_ = {};
}

// Between the marks, whole runs of characters go the same way, so they are taken at once
// rather than one step each. A run of text ends after the blank where a long passage is
// flushed, and before the character that would reach the pending text's limit, so that
// both happen exactly where one character at a time would make them happen.
void ScriptEngine::TakeRun() {
  const size_t start = size_t(readPosition_);
  size_t end = start;
  switch (state_) {
    case ScanState::InWord: {
      const size_t limit = start + std::min(text_.size() - start, size_t(pending_.roomBelowLimit()));
      end = std::min(MarkFrom(start), limit);
      // The gathered text is flushed after the first blank that takes it past the length.
      const size_t flushAt = size_t(kEarlyFlushLength - std::min(pending_.length(), kEarlyFlushLength));
      const size_t blank = start + flushAt < end ? book::FindByte(text_, start + flushAt, ' ') : end;
      if (blank < end) end = blank + 1;
      if (end == start) return;
      pending_.Append(text_.substr(start, end - start));
      if (text_[end - 1] == ' ') EarlyFlushCheck();
      break;
    }
    case ScanState::InCommand:
      end = MarkFrom(start);
      if (end == start) return;
      command_.Append(text_.substr(start, end - start), reporter_);
      break;
    case ScanState::BetweenWords:
      while (end < text_.size() && text_[end] == ' ') ++end;
      if (end == start) return;
      break;
    case ScanState::Skipping:
      // Only the closing brace ends a skip; an opening one resets a skip count that is
      // already 0 here.
      end = std::min(text_.find('}', start), text_.size());
      if (end == start) return;
      break;
    default: return;
  }
  readPosition_ = int(end);
}

// No mark lies between the start of the last search and the mark it found: a run that
// starts in there ends at that mark without looking again.
size_t ScriptEngine::MarkFrom(size_t start) {
  if (start < markSearchedFrom_ || start > nextMark_) {
    markSearchedFrom_ = start;
    nextMark_ = NextMark(text_, start);
  }
  return nextMark_;
}

void ScriptEngine::Step(char c) {
  switch (c) {
    case '<':
      if (state_ == ScanState::Skipping) return;
      Flush();
      StartCommand();
      return;
    case '>':
      if (state_ == ScanState::InCommand) EndCommand();
      return;
    case '{':
      if (state_ == ScanState::AfterCondition)
        OpenBlock();
      else
        skipCount_ = 0;
      return;
    case '}':
      state_ = ScanState::BetweenWords;  // also abandons a command still open
      return;
    default:
      StepByState(c);
  }
}

void ScriptEngine::StepByState(char c) {
  switch (state_) {
    case ScanState::InWord:
      AppendToPending(c);
      if (c == ' ') EarlyFlushCheck();
      return;
    case ScanState::InCommand:
      command_.Append(c, reporter_);
      return;
    case ScanState::Skipping:
      return;
    case ScanState::BetweenWords:
      if (c == ' ') return;
      AppendToPending(c);
      state_ = ScanState::InWord;
      return;
    case ScanState::AfterCondition:
      // Digits here are the block's skip count; anything else is dropped.
      if (IsDigit(c)) skipCount_ = std::min(skipCount_ * 10 + (c - '0'), kMaxSkipCount);
      return;
  }
}

void ScriptEngine::Flush() {
  // In title mode the title keeps gathering across commands until it is closed.
  if (titleMode_ || pending_.length() == 0) return;
  display_.AppendText(pending_.view());
  pending_.Clear();
}

void ScriptEngine::StartCommand() {
  command_.Start();
  state_ = ScanState::InCommand;
}

void ScriptEngine::EndCommand() {
  lastCommandResult_ = ExecuteCommand();
  state_ = commandIsConditional_ ? ScanState::AfterCondition : ScanState::BetweenWords;
}

void ScriptEngine::OpenBlock() {
  if (lastCommandResult_) {
    state_ = ScanState::BetweenWords;
  } else {
    // A skip count that reaches past the text stops at its end.
    const size_t left = text_.size() - size_t(readPosition_);
    readPosition_ += int(std::min(size_t(skipCount_), left));
    state_ = ScanState::Skipping;
  }
  skipCount_ = 0;
}

void ScriptEngine::AppendToPending(char c) { pending_.AppendChecked(std::string_view(&c, 1), reporter_); }

void ScriptEngine::EarlyFlushCheck() {
  // Long passages go out in pieces so that ordinary text never fills the buffer.
  if (titleMode_ || pending_.length() <= kEarlyFlushLength) return;
  display_.AppendText(pending_.view());
  pending_.Clear();
}

void ScriptEngine::ShowText(std::string_view text) {
  if (titleMode_)
    pending_.AppendChecked(text, reporter_);
  else
    display_.AppendText(text);
}

}  // namespace qf::script
