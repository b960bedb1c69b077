/*
 * Runs one scanned command. ExecuteCommand takes the letter at index 0 of the command text, looks
 * it up in a 128-entry handler table built at compile time, and calls the handler with the engine
 * after setting the command cursor to 1. Handlers read their arguments through the engine's
 * CommandText and write to the display, sound, navigator or reading state; the hotword-making ones
 * also fill the hotword table's next slot and commit it. A handler's CommandEnd decides the
 * result: the conditional ones answer directly, and the rest pass the hotword-table check. A
 * static_assert ties the table to the argument shapes of the command alphabet.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "book/restart_points.h"
#include "book/variables.h"
#include "script/command_alphabet.h"
#include "script/script_engine.h"

namespace qf::script {

// How a command ends: most go on to the hotword-table check and succeed; the
// conditional ones that decide their block return their answer at once.
enum class CommandEnd { Checked, True, False };

// Every handler shares one signature so that all of them fit in one table. The letter is passed
// along so that one handler can serve several letters: V and v, R and r, N and Q, M, g and m, L
// and d.
struct CommandHandlers {
  using Handler = CommandEnd (*)(ScriptEngine&, char letter);

  // F, G, I, K and Y map here. They are known commands with no effect, which keeps them apart from
  // unlisted letters: ShapeRead gives them None rather than Unknown.
  static CommandEnd Nothing(ScriptEngine&, char) { return CommandEnd::Checked; }

  static CommandEnd PlaySound(ScriptEngine& e, char) {
    e.command_.SkipOptionalBlank();
    const int sound = e.command_.ReadNumber();
    // The number is read whether or not sound is on, and only playing depends on the reading's
    // sound setting; book::SoundName turns the number into what Play receives.
    if (e.reading_.soundOn()) e.sound_.Play(book::SoundName(e.book_, sound));
    return CommandEnd::Checked;
  }
  static CommandEnd StopSound(ScriptEngine& e, char) {
    e.sound_.Stop();
    return CommandEnd::Checked;
  }

  static CommandEnd BoldOn(ScriptEngine& e, char) {
    e.display_.AppendBoldOn();
    return CommandEnd::Checked;
  }
  static CommandEnd BoldOff(ScriptEngine& e, char) {
    e.display_.AppendBoldOff();
    return CommandEnd::Checked;
  }
  static CommandEnd ParagraphBreak(ScriptEngine& e, char) {
    e.display_.AppendParagraphBreak();
    return CommandEnd::Checked;
  }
  static CommandEnd LineBreak(ScriptEngine& e, char) {
    e.display_.AppendLineBreak();
    return CommandEnd::Checked;
  }
  static CommandEnd Tab(ScriptEngine& e, char) {
    e.display_.AppendTab();
    return CommandEnd::Checked;
  }
  static CommandEnd Align(ScriptEngine& e, char) {
    e.command_.SkipOptionalBlank();
    e.display_.AppendAlignment(e.command_.ReadNumber());
    return CommandEnd::Checked;
  }
  static CommandEnd Picture(ScriptEngine& e, char letter) {
    e.command_.SkipOptionalBlank();
    // V and v share this handler. Only v passes true, the same flag that Print passes for a
    // picture variable.
    e.display_.AppendPicture(e.book_, e.command_.ReadNumber(), letter == 'v');
    return CommandEnd::Checked;
  }
  static CommandEnd Blank(ScriptEngine& e, char) {
    // Unlike a printed value, the blank of a title is never reported as too long.
    if (e.titleMode_)
      e.pending_.Append(" ");
    else
      e.display_.AppendText(" ");
    return CommandEnd::Checked;
  }

  static CommandEnd Title(ScriptEngine& e, char) {
    // From here until a J, blanks go to pending_ instead of the display, and picture variables
    // printed by l are refused.
    e.titleMode_ = true;
    return CommandEnd::Checked;
  }
  static CommandEnd EndTitle(ScriptEngine& e, char) {
    e.titleMode_ = false;
    // The text gathered in pending_ goes to the display as one title, then pending_ is emptied so
    // that the next title starts from nothing.
    e.display_.AppendTitle(e.pending_.view());
    e.pending_.Clear();
    return CommandEnd::Checked;
  }

  static CommandEnd If(ScriptEngine& e, char) {
    // ExecuteCommand resets this flag before every command, so only the conditional handlers mark
    // a command. lastCondition_ is kept for the o and E commands that follow.
    e.commandIsConditional_ = true;
    e.lastCondition_ = e.EvaluateCondition();
    return e.lastCondition_ ? CommandEnd::True : CommandEnd::False;
  }
  static CommandEnd ElseIf(ScriptEngine& e, char letter) {
    e.commandIsConditional_ = true;
    if (e.lastCondition_) return CommandEnd::False;  // an earlier block of the chain ran
    // Otherwise the condition is evaluated just as for O, and its result replaces lastCondition_.
    return If(e, letter);
  }
  static CommandEnd Else(ScriptEngine& e, char) {
    e.commandIsConditional_ = true;
    // E runs its block only when neither the O nor any o before it held. Because o leaves
    // lastCondition_ true once a block has run, a chain O, o, o, E runs at most one block.
    return e.lastCondition_ ? CommandEnd::False : CommandEnd::True;
  }

  static CommandEnd Print(ScriptEngine& e, char) {
    // The variable number follows the first '%'; anything before it is passed over.
    e.command_.SkipPast('%');
    const int v = e.command_.ReadNumber();
    switch (book::Kind(e.book_, v)) {
      case book::VarText:
        e.ShowText(book::ValueText(e.reading_, v));
        break;
      case book::VarNumber: {
        char number[16];
        // Numbers are shown after a leading blank. The 16 bytes hold the blank, a sign, the digits
        // of any 32-bit int and the NUL, so n is the full length written.
        const int n = std::snprintf(number, sizeof number, " %d", book::VariableValue(e.reading_, v));
        e.ShowText(std::string_view(number, size_t(n)));
        break;
      }
      case book::VarPicture:
        // A picture is refused and reported inside a title. Elsewhere it is appended with the same
        // flag that the v command passes.
        if (e.titleMode_)
          e.reporter_.Report("Images not allowed in title");
        else
          e.display_.AppendPicture(e.book_, book::ValuePicture(e.reading_, v), true);
        break;
      // Other kinds print nothing, and the command still ends Checked.
      default:
        break;
    }
    return CommandEnd::Checked;
  }

  static CommandEnd NextLink(ScriptEngine& e, char) {
    e.command_.SkipOptionalBlank();
    // The paragraph number is saturated to 16 bits before it reaches the navigator; p below does
    // the same for the previous link.
    e.navigator_.SetNextParagraph(e.command_.ReadNumber16());
    return CommandEnd::Checked;
  }
  static CommandEnd PrevLink(ScriptEngine& e, char) {
    e.command_.SkipOptionalBlank();
    e.navigator_.SetPrevParagraph(e.command_.ReadNumber16());
    return CommandEnd::Checked;
  }

  static CommandEnd SaveRestart(ScriptEngine& e, char) {
    // The restart-point number follows the first '*'. It is read at full int width, not saturated
    // to 16 bits as Restart reads its own number.
    e.command_.SkipPast('*');
    book::SaveRestartPoint(e.reading_, e.command_.ReadNumber());
    return CommandEnd::Checked;
  }

  static CommandEnd Assign(ScriptEngine& e, char letter);
  static CommandEnd Possess(ScriptEngine& e, char letter);
  static CommandEnd GoTo(ScriptEngine& e, char letter);
  static CommandEnd Chance(ScriptEngine& e, char letter);
  static CommandEnd TypedAnswer(ScriptEngine& e, char letter);
  static CommandEnd Restart(ScriptEngine& e, char letter);

  // The slot a hotword-making command fills, blank. Only these commands clear it: the
  // others never look at it, and clearing a record takes longer than most commands do.
  static Hotword& BlankSlot(ScriptEngine& e) {
    Hotword& slot = e.hotwords_.NextSlot();
    slot = Hotword{};
    return slot;
  }
  static void MakeHotword(ScriptEngine& e);
  static constexpr std::array<Handler, 128> Table();
};

namespace {

// Reads `value` of an assignment: a variable's value, a random draw (R only) or a number.
int AssignedValue(CommandText& command, const book::Reading& reading, book::Random& random, int v,
                  char letter) {
  // A '-' counts here only when a '%' follows it, because before a plain number ReadNumber takes
  // the sign itself. Only the r form uses this flag.
  bool negative = false;
  if (command.Current() == '-' && command.At(command.cursor + 1) == '%') {
    command.Advance();
    negative = true;
  }
  int64_t value;
  if (command.Current() == '%') {
    command.Advance();
    // The variable's value is taken now, when the command is scanned, and stored as a fixed
    // number.
    value = book::VariableValue(reading, command.ReadNumber());
  } else if (letter == 'R' && command.Current() == 'z') {
    command.Advance();
    // Only R draws at random. The draw is reduced modulo the variable's value count when that
    // count is positive; a count of 6, for example, keeps the remainder after dividing by 6.
    value = random.Random15();
    if (book::ValueCount(reading.book(), v) > 0) value %= book::ValueCount(reading.book(), v);
  } else {
    value = command.ReadNumber();
  }
  // The r form adds to the variable's current value. With %3 holding 10 and %4 holding 7, "r %3
  // -%4" stores 10 - 7 = 3, and "r %3 5" stores 15.
  if (letter == 'r') value = (negative ? -value : value) + book::VariableValue(reading, v);
  // A sum of two machine words can leave int; the clamp that follows only needs order.
  value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
  // book::ClampVariableValue then limits the result for variable v.
  return book::ClampVariableValue(reading.book(), v, int(value));
}

}  // namespace

void CommandHandlers::MakeHotword(ScriptEngine& e) {
  // A '"' starts a caption button. Without it, ReadHotwordControl makes a picture control for '$'
  // or a variable's control for '%'.
  if (e.command_.Current() == '"') {
    e.command_.Advance();
    e.ReadHotwordControl(true);
  } else {
    e.ReadHotwordControl(false);
  }
  // Commit keeps the slot only while the table has room. On a full table the spare record was
  // filled, and it is dropped.
  e.hotwords_.Commit();
}

// A plain assignment or possession takes effect at once and records no hotword; only one
// with a control behind it fills the slot.
CommandEnd CommandHandlers::Assign(ScriptEngine& e, char letter) {
  e.command_.SkipPast('%');
  const int v = e.command_.ReadNumber16();
  e.command_.StepOver(' ');
  const int value = AssignedValue(e.command_, e.reading_, e.random_, v, letter);
  e.command_.StepOver(' ');
  // Nothing after the value means no control. The variable is stored now, and the table is neither
  // cleared nor advanced.
  if (e.command_.AtEnd()) {
    book::StoreVariableValue(e.reading_, v, value);
    return CommandEnd::Checked;
  }
  Hotword& slot = BlankSlot(e);
  slot.action = HotwordAction::Assign;
  slot.variable = int16_t(v);
  slot.value = value;
  MakeHotword(e);
  return CommandEnd::Checked;
}

CommandEnd CommandHandlers::Possess(ScriptEngine& e, char letter) {
  e.command_.SkipPast('%');
  const int v = e.command_.ReadNumber16();
  e.command_.StepOver(' ');
  if (e.command_.AtEnd()) {
    // N marks the variable possessed and Q marks it not possessed.
    book::SetPossessed(e.reading_, v, letter == 'N');
    return CommandEnd::Checked;
  }
  Hotword& slot = BlankSlot(e);
  slot.action = letter == 'N' ? HotwordAction::Possess : HotwordAction::Dispossess;
  slot.variable = int16_t(v);
  MakeHotword(e);
  return CommandEnd::Checked;
}

CommandEnd CommandHandlers::GoTo(ScriptEngine& e, char letter) {
  // Any letter other than g or m becomes Follow. All three forms read their control and target the
  // same way.
  BlankSlot(e).action =
      letter == 'g' ? HotwordAction::GoAside : letter == 'm' ? HotwordAction::GoStory : HotwordAction::Follow;
  e.command_.SkipOptionalBlank();
  MakeHotword(e);
  return CommandEnd::Checked;
}

CommandEnd CommandHandlers::Chance(ScriptEngine& e, char letter) {
  BlankSlot(e).action = letter == 'L' ? HotwordAction::Chance20 : HotwordAction::Chance100;
  // The caption begins after the first '"'. ReadChances reads the caption, the bands and the
  // targets before the slot is committed.
  e.command_.SkipPast('"');
  e.ReadChances();
  e.hotwords_.Commit();
  return CommandEnd::Checked;
}

CommandEnd CommandHandlers::TypedAnswer(ScriptEngine& e, char) {
  BlankSlot(e).action = HotwordAction::Answer;
  // The first answer begins after the first '('.
  e.command_.SkipPast('(');
  e.ReadAnswers();
  e.hotwords_.Commit();
  return CommandEnd::Checked;
}

CommandEnd CommandHandlers::Restart(ScriptEngine& e, char) {
  e.command_.SkipPast('*');
  const int k = e.command_.ReadNumber16();
  // u counts as conditional. An invalid restart point ends with False, which decides its block,
  // and no slot or button is made.
  e.commandIsConditional_ = true;
  if (!book::RestartValid(e.reading_, k)) return CommandEnd::False;
  Hotword& slot = BlankSlot(e);
  slot.action = HotwordAction::Restart;
  slot.restartPoint = int16_t(k);
  e.command_.SkipPast('"');
  e.ReadHotwordControl(true);
  e.hotwords_.Commit();
  // The label and its blank are one addition: the limit is checked once, after both.
  e.pending_.Append(book::RestartLabel(e.book_, k));
  e.pending_.AppendChecked(" ", e.reporter_);
  return CommandEnd::Checked;
}

constexpr std::array<CommandHandlers::Handler, 128> CommandHandlers::Table() {
  // Entries left empty are null. ExecuteCommand ignores those letters, and ShapeRead reports them
  // as Unknown.
  std::array<Handler, 128> table{};
  table['A'] = PlaySound;
  table['B'] = BoldOn;
  table['C'] = StopSound;
  table['D'] = BoldOff;
  table['E'] = Else;
  table['F'] = table['G'] = table['I'] = table['K'] = table['Y'] = Nothing;
  table['H'] = Title;
  table['J'] = EndTitle;
  table['L'] = table['d'] = Chance;
  table['M'] = table['g'] = table['m'] = GoTo;
  table['N'] = table['Q'] = Possess;
  table['O'] = If;
  table['P'] = ParagraphBreak;
  table['R'] = table['r'] = Assign;
  table['S'] = TypedAnswer;
  table['T'] = Tab;
  table['U'] = LineBreak;
  table['V'] = table['v'] = Picture;
  table['W'] = Align;
  table['a'] = Blank;
  table['l'] = Print;
  table['n'] = NextLink;
  table['o'] = ElseIf;
  table['p'] = PrevLink;
  table['s'] = SaveRestart;
  table['u'] = Restart;
  return table;
}

// The arguments each handler reads, in the alphabet's terms.
constexpr ArgumentShape ShapeRead(CommandHandlers::Handler h) {
  using H = CommandHandlers;
  // A null entry is Unknown. Nothing, like any handler not listed below, falls through to None at
  // the end.
  if (h == nullptr) return ArgumentShape::Unknown;
  if (h == H::PlaySound) return ArgumentShape::Sound;
  if (h == H::Picture) return ArgumentShape::Picture;
  if (h == H::Align) return ArgumentShape::Alignment;
  if (h == H::NextLink || h == H::PrevLink) return ArgumentShape::Link;
  if (h == H::Print) return ArgumentShape::Variable;
  if (h == H::SaveRestart) return ArgumentShape::SaveRestart;
  if (h == H::If || h == H::ElseIf) return ArgumentShape::Condition;
  if (h == H::GoTo) return ArgumentShape::Control;
  if (h == H::Possess) return ArgumentShape::Possession;
  if (h == H::Assign) return ArgumentShape::Assignment;
  if (h == H::Chance) return ArgumentShape::Chances;
  if (h == H::TypedAnswer) return ArgumentShape::Answers;
  if (h == H::Restart) return ArgumentShape::Restart;
  return ArgumentShape::None;
}

// The interpreter handles exactly the alphabet's letters, each reading the arguments the
// alphabet gives it; a letter added to one and not the other does not build.
constexpr bool AgreesWithTheAlphabet(const std::array<CommandHandlers::Handler, 128>& table) {
  // All 128 codes are compared, so the alphabet must also give Unknown for every code the table
  // leaves null.
  for (int c = 0; c < int(table.size()); ++c)
    if (ShapeRead(table[size_t(c)]) != CommandLetterOf((unsigned char)c).shape) return false;
  return true;
}
// The sanitizers' null checks keep GCC from taking a function's address as non-null in a
// constant expression; the ordinary build checks it.
#if !defined(__SANITIZE_ADDRESS__)
static_assert(AgreesWithTheAlphabet(CommandHandlers::Table()));
#endif

bool ScriptEngine::ExecuteCommand() {
  // The table is built once, at compile time, from Table.
  static constexpr std::array<CommandHandlers::Handler, 128> kCommands = CommandHandlers::Table();
  commandIsConditional_ = false;
  // Arguments start after the letter at index 0.
  command_.cursor = 1;

  // An empty command reads '\0' here, whose entry is null. Codes from 128 up have no entry at all.
  const unsigned char letter = static_cast<unsigned char>(command_.At(0));
  const auto handler = letter < kCommands.size() ? kCommands[letter] : nullptr;
  // An unknown letter does nothing and ends Checked.
  const CommandEnd end = handler ? handler(*this, char(letter)) : CommandEnd::Checked;
  if (end != CommandEnd::Checked) return end == CommandEnd::True;
  // The overflow is reported after every command that ends Checked while the table is full,
  // whether or not that command made a hotword.
  if (hotwords_.full()) reporter_.Report("Hotwords structure array overflow");
  return true;
}

}  // namespace qf::script
