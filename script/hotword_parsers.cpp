/*
 * Turns the arguments of a hotword command into its control and the fields of the hotword table's
 * next slot. The command handlers blank and commit the slot. These readers start from wherever the
 * handler left the cursor, fill the control id, targets, bands or answers, and leave the cursor
 * after the last target. A control is created only while the table has room; a controlId of 0
 * means none was made.
 */
#include <algorithm>
#include <array>
#include <cstdio>

#include "book/variables.h"
#include "script/script_engine.h"

namespace qf::script {

// Controls are only made for hotwords that have a place in the table: a button whose
// hotword was dropped could never do anything.
int ScriptEngine::AddButton(std::string_view caption) {
  if (hotwords_.full()) return 0;
  // Captions longer than kCaptionSize - 1 characters are cut to that length before the button is
  // made.
  if (caption.size() > size_t(kCaptionSize - 1)) caption = caption.substr(0, kCaptionSize - 1);
  return controls_.AddHotwordButton(caption);
}

int ScriptEngine::AddPictureButton(int picture) {
  // A picture with no resource in the book, shown by PictureResource returning a value below 0,
  // gets no button.
  if (hotwords_.full() || book::PictureResource(book_, picture) < 0) return 0;
  return controls_.AddHotwordPictureButton(picture);
}

void ScriptEngine::ReadCaptionButton() {
  // The caption runs to the next '"' and keeps at most the size of caption_ less its NUL; the
  // cursor ends past the quote.
  const int length = command_.ReadDelimited('"', caption_);
  hotwords_.NextSlot().controlId = int16_t(AddButton(std::string_view(caption_.data(), size_t(length))));
}

void ScriptEngine::ReadHotwordControl(bool quoted) {
  Hotword& slot = hotwords_.NextSlot();
  if (quoted) {
    ReadCaptionButton();
  } else if (command_.Current() == '$') {
    command_.Advance();
    slot.controlId = int16_t(AddPictureButton(command_.ReadNumber()));
  } else if (command_.Current() == '%') {
    command_.Advance();
    const int w = command_.ReadNumber();
    switch (book::Kind(book_, w)) {
      case book::VarText:
        slot.controlId = int16_t(AddButton(book::ValueText(reading_, w)));
        break;
      case book::VarNumber: {
        char number[16];
        // A number variable shows as its value after a blank, as Print shows it.
        const int n = std::snprintf(number, sizeof number, " %d", book::VariableValue(reading_, w));
        slot.controlId = int16_t(AddButton(std::string_view(number, size_t(n))));
        break;
      }
      case book::VarPicture:
        slot.controlId = int16_t(AddPictureButton(book::ValuePicture(reading_, w)));
        break;
      // Other kinds, and an unquoted control starting with neither '$' nor '%', leave controlId at
      // the 0 of the blanked slot.
      default:
        break;
    }
  }
  command_.StepOver(' ');
  slot.target = command_.ReadNumber16();
}

void ScriptEngine::ReadChances() {
  // Chances live in 8 signed bits: one above 127 turns negative and no roll reaches it.
  Hotword& slot = hotwords_.NextSlot();
  ReadCaptionButton();
  command_.SkipPast('(');
  slot.firstChance = int8_t(command_.ReadNumber());
  command_.StepOver(')');
  command_.StepOver(' ');
  slot.target = command_.ReadNumber16();
  command_.StepOver(' ');
  int8_t* bands[] = {&slot.band2, &slot.band3};
  int16_t* targets[] = {&slot.target2, &slot.target3};
  int sum = slot.firstChance;
  for (int i = 0; i < 2 && command_.Current() == '('; ++i) {
    command_.Advance();
    // Bands are stored as running totals. For '(30) 5 (50) 6 (20) 7 8', firstChance is 30, band2
    // is 80 and band3 is 100, with targets 5, 6 and 7 and elseTarget 8.
    sum = *bands[i] = int8_t(uint32_t(command_.ReadNumber()) + uint32_t(sum));
    command_.StepOver(')');
    command_.StepOver(' ');
    *targets[i] = command_.ReadNumber16();
    command_.StepOver(' ');
  }
  slot.elseTarget = command_.ReadNumber16();
}

void ScriptEngine::ReadAnswers() {
  Hotword& slot = hotwords_.NextSlot();
  // The first answer runs to ')', and the cursor ends past it. Each answer keeps at most
  // kAnswerSize - 1 characters.
  int longest = command_.ReadDelimited(')', slot.answer1);
  command_.StepOver(')');
  command_.StepOver(' ');
  slot.target = command_.ReadNumber16();
  command_.StepOver(' ');
  std::array<char, Hotword::kAnswerSize>* answers[] = {&slot.answer2, &slot.answer3};
  int16_t* targets[] = {&slot.target2, &slot.target3};
  for (int i = 0; i < 2 && command_.Current() == '('; ++i) {
    command_.Advance();
    longest = std::max(longest, command_.ReadDelimited(')', *answers[i]));
    command_.StepOver(')');
    command_.StepOver(' ');
    *targets[i] = command_.ReadNumber16();
    command_.StepOver(' ');
  }
  slot.elseTarget = command_.ReadNumber16();
  // The edit box is sized by the longest answer kept, so answers of 3, 7 and 5 characters give 7.
  // With a full table no box is made and controlId is 0.
  slot.controlId = int16_t(hotwords_.full() ? 0 : controls_.AddEditBox(longest));
}

}  // namespace qf::script
