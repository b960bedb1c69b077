#include "script/script_engine.h"

#include <algorithm>

namespace qf::script {
namespace {

constexpr int kEarlyFlushLength = 150;
constexpr int kMaxSkipCount = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ScriptEngine::ScriptEngine(book::Reading& reading, display::PageBuild page, ScriptNavigator& navigator,
                           book::Random& random, platform::SoundPlayer& sound)
    : reading_(reading),
      book_(reading.book()),
      display_(page.list),
      controls_(page.controls),
      hotwords_(page.hotwords),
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
  while (size_t(readPosition_) < text_.size()) {
    const char c = text_[size_t(readPosition_)];
    ++readPosition_;
    Step(c);
  }
  text_ = {};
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
  display_.AppendTextAndClear(pending_.buffer());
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
  display_.AppendTextAndClear(pending_.buffer());
  pending_.Clear();
}

void ScriptEngine::ShowText(std::string_view text) {
  if (titleMode_)
    pending_.AppendChecked(text, reporter_);
  else
    display_.AppendText(text);
}

}  // namespace qf::script
