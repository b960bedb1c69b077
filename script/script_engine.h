#pragma once
// Turns one paragraph's markup into the page: plain text flows into the display list,
// commands between < and > run as they are met, blocks in braces after a conditional
// command are scanned or skipped, and hotwords are recorded for the page's controls.
// Everything lives in fixed buffers; nothing is allocated while a page is built.
#include <array>
#include <cstdint>
#include <string_view>

#include "book/reading.h"
#include "book/random.h"
#include "book/reporter.h"
#include "display/page.h"
#include "script/command_text.h"
#include "script/conditions.h"
#include "script/hotword_table.h"
#include "script/pending_text.h"
#include "script/script_navigator.h"
#include "platform/platform.h"

namespace qf::script {

enum class ScanState : uint8_t {
  InWord = 0,
  InCommand = 1,
  Skipping = 2,
  BetweenWords = 3,
  AfterCondition = 4,
};

class ScriptEngine {
public:
  static constexpr int kCaptionSize = 100;  // 99 characters and the NUL

  // The page build writes into `page`; the reading holds the variables it reads and sets.
  // The engine keeps the page's hotwords itself.
  ScriptEngine(book::Reading& reading, display::PageBuild page, ScriptNavigator& navigator, book::Random& random,
               platform::SoundPlayer& sound);
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Scans the whole text; a NUL inside it ends the text.
  void ScanParagraph(std::string_view text);
  // A control of the page was used: a button (enteredText empty) or an edit box.
  void RunHotword(int controlId, std::string_view enteredText);

  // A new page, of any kind, begins without hotwords.
  void BeginPage() { hotwords_.Clear(); }
  const HotwordTable& hotwords() const { return hotwords_; }
  bool titleMode() const { return titleMode_; }
  ScanState state() const { return state_; }

private:
  friend struct CommandHandlers;

  // Runs the command gathered by the scanner; false only for a conditional command
  // whose block is to be skipped.
  bool ExecuteCommand();
  bool EvaluateCondition() { return conditions_.Evaluate(command_); }

  // Scanner steps.
  void TakeRun();
  size_t MarkFrom(size_t start);
  void Step(char c);
  void StepByState(char c);
  void Flush();
  void StartCommand();
  void EndCommand();
  void OpenBlock();
  void AppendToPending(char c);
  void EarlyFlushCheck();

  // Output shared by several commands.
  void ShowText(std::string_view text);  // into the title in title mode, else the page

  // Hotword parsers: they fill the slot the next hotword takes.
  void ReadHotwordControl(bool quoted);
  void ReadCaptionButton();
  void ReadChances();
  void ReadAnswers();
  int AddButton(std::string_view caption);
  int AddPictureButton(int picture);

  book::Reading& reading_;
  const book::Book& book_;
  display::DisplayList& display_;
  display::HotwordControls& controls_;
  HotwordTable hotwords_;
  ScriptNavigator& navigator_;
  book::Reporter& reporter_;
  book::Random& random_;
  platform::SoundPlayer& sound_;

  // Scanner state.
  std::string_view text_;
  ScanState state_ = ScanState::BetweenWords;
  int readPosition_ = 0;
  size_t markSearchedFrom_ = 1;  // the next mark at or after it is nextMark_
  size_t nextMark_ = 0;
  PendingText pending_;
  CommandText command_;
  bool titleMode_ = false;
  int skipCount_ = 0;
  bool lastCommandResult_ = false;
  bool commandIsConditional_ = false;
  bool lastCondition_ = true;

  ConditionEvaluator conditions_;
  std::array<char, kCaptionSize> caption_{};
};

// True when the texts are equal once blanks are removed and a-z read as A-Z.
bool SameAnswer(std::string_view a, std::string_view b);

}  // namespace qf::script
