/*
 * Acts on a used page control: RunHotword finds the first hotword row carrying that control's id
 * and, by the row's action, goes to a paragraph, sets a possession or variable, picks one of
 * several targets by a random roll or by the typed text, or restores a restart point.
 */
#include "book/restart_points.h"
#include "book/variables.h"
#include "script/script_engine.h"

namespace qf::script {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The index of the next character that is not a blank, from `i` on.
size_t NextNonBlank(std::string_view s, size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// Every stored target is raised by one on its way to GoToParagraph.
int16_t Follow(int16_t target) { return int16_t(target + 1); }

// Bounds are tried in rising order and the first that holds wins: with firstChance 30, band2 60
// and band3 90, a roll of 45 goes to target2 and 95 to elseTarget; Chance20 uses firstChance
// alone.
int16_t ChanceTarget(const Hotword& h, int roll) {
  if (roll <= h.firstChance) return h.target;
  if (h.action == HotwordAction::Chance20) return h.elseTarget;
  if (roll <= h.band2) return h.target2;
  if (roll <= h.band3) return h.target3;
  return h.elseTarget;
}

// An empty text, as a button sends, also matches the single blank and takes elseTarget; answers
// are tried in order, so a text matching two takes the first.
int16_t AnswerTarget(const Hotword& h, std::string_view entered) {
  if (SameAnswer(entered, " ")) return h.elseTarget;  // nothing but blanks
  if (SameAnswer(AnswerText(h.answer1), entered)) return h.target;
  if (SameAnswer(AnswerText(h.answer2), entered)) return h.target2;
  if (SameAnswer(AnswerText(h.answer3), entered)) return h.target3;
  return h.elseTarget;
}

}  // namespace

// Blanks are skipped before each compare, and the texts match only when both run out together:
// "new york" matches "NEWYORK", but "NEW" does not match "NEWS"; only ' ' counts as a blank.
bool SameAnswer(std::string_view a, std::string_view b) {
  size_t i = NextNonBlank(a, 0), j = NextNonBlank(b, 0);
  for (; i < a.size() && j < b.size(); i = NextNonBlank(a, i + 1), j = NextNonBlank(b, j + 1))
    if (Upper(a[i]) != Upper(b[j])) return false;
  return i == a.size() && j == b.size();
}

void ScriptEngine::RunHotword(int controlId, std::string_view enteredText) {
  if (controlId == 0) return;  // hotwords without a control carry id 0 and never fire
  int row = 0;
  while (row < hotwords_.count() && hotwords_[row].controlId != controlId) ++row;
  if (row == hotwords_.count()) return;
  // Going to the target rebuilds the page, which refills the table: act on a copy.
  const Hotword h = hotwords_[row];
  using book::GotoMode;
  switch (h.action) {
    case HotwordAction::GoAside:
      return navigator_.GoToParagraph(Follow(h.target), GotoMode::Aside);
    case HotwordAction::GoStory:
      return navigator_.GoToParagraph(Follow(h.target), GotoMode::Story);
    case HotwordAction::Possess:
    case HotwordAction::Dispossess:
      book::SetPossessed(reading_, h.variable, h.action == HotwordAction::Possess);
      break;
    case HotwordAction::Assign:
      book::StoreVariableValue(reading_, h.variable, h.value);
      break;
    case HotwordAction::Chance20:
      return navigator_.GoToParagraph(Follow(ChanceTarget(h, random_.Random15() % 20 + 1)),
                                      GotoMode::Follow);
    case HotwordAction::Chance100:
      return navigator_.GoToParagraph(Follow(ChanceTarget(h, random_.Random15() % 100 + 1)),
                                      GotoMode::Follow);
    case HotwordAction::Answer:
      return navigator_.GoToParagraph(Follow(AnswerTarget(h, enteredText)), GotoMode::Follow);
    case HotwordAction::Restart:
      return book::RestoreRestartPoint(reading_, h.restartPoint, navigator_);
    case HotwordAction::Follow:
    case HotwordAction::None:
      break;
  }
  // Possess, Dispossess and Assign break out to here, so they also go to the row's target.
  navigator_.GoToParagraph(Follow(h.target), GotoMode::Follow);
}

}  // namespace qf::script
