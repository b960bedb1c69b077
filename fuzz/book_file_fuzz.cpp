// A book file of any bytes, as a reader is handed one to open. What the loader refuses it
// refuses with a reason of one printable line. What it takes is read through: every
// paragraph that exists is built, laid out and painted on the headless platform, and every
// control of every page is used once (every restart point saved, so that the book's
// restart buttons are there too); then the reader itself opens the book on a state file,
// shows some of the pages its menu builds from the header and the tables (which, the
// file's length chooses), and ends. Whatever the book holds, every message is one of the
// limit messages as the reader words it, nothing outlives its page, the platform sees no
// misuse, the reading is kept in a file of the current folder and the saved reading loads
// back.
//
// The work is bounded by the book's tables: at most 250 paragraphs, each built once, every
// build bounded by the paragraph text's 5,567 characters and 100 hotwords; the reader's
// part is a few commands from a fixed list.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/paragraph_text.h"
#include "book/restart_points.h"
#include "book/state_block.h"
#include "fuzz/engine_pages.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/state_checks.h"
#include "shell/state_file_name.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace {

using qf::fuzz::Fail;

bool IsDigits(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The limit messages, each as the reader words it, %d a number.
bool IsLimitMessage(std::string_view message) {
  static constexpr std::string_view kMessages[] = {
      "Paragraph %d does not exist",
      "%d is Too many words",
      "%d is Too many letters in word",
      "%d is Too many letters in command",
      "Hotwords structure array overflow",
      "Images not allowed in title",
      "Operands stack overflow",
      "Can't remove an operand from an empty stack!",
      "Operators stack overflow",
      "Can't remove an operator from an empty stack!",
      "Page buffer Overflow",
  };
  for (std::string_view form : kMessages) {
    const size_t number = form.find("%d");
    if (number == std::string_view::npos) {
      if (message == form) return true;
      continue;
    }
    const std::string_view before = form.substr(0, number), after = form.substr(number + 2);
    if (message.size() > before.size() + after.size() && message.starts_with(before) && message.ends_with(after) &&
        IsDigits(message.substr(before.size(), message.size() - before.size() - after.size())))
      return true;
  }
  return false;
}

class LimitReporter : public qf::book::Reporter {
public:
  void Report(std::string_view message) override {
    if (!IsLimitMessage(message)) Fail("a page build reports what is no limit message", message);
  }
};

void CheckRefusal(const std::string& why) {
  if (why.empty()) Fail("a book file is refused without a reason");
  for (char c : why)
    if (c < ' ' || c > '~') Fail("the reason a book file is refused is not one printable line", why);
}

// The name is made from the book's header: it must name a file in the current folder.
void CheckStateFileName(const qf::book::Book& book) {
  const std::string name = qf::shell::StateFileNameFor(book.header());
  if (!name.starts_with("QFB") || !name.ends_with(".dat") ||
      name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.") != std::string::npos)
    Fail("the book's reading would be kept outside the current folder", name);
}

// Every paragraph built, and every hotword of it used. The engine keeps a page's hotwords
// until the next build, so all of them are used on the one build.
void BuildEveryPage(const qf::book::Book& book, std::string_view typed) {
  static LimitReporter reporter;
  // Built afresh for every book in one place, so its large tables are not mapped anew.
  static std::optional<qf::fuzz::EnginePages> place;
  qf::fuzz::EnginePages& pages = place.emplace(book, reporter);
  // Every restart point saved, so that the book's restart buttons are made and pressed.
  for (int k = 0; k < book.restartCount(); ++k) qf::book::SaveRestartPoint(pages.reading, k);
  qf::book::ParagraphTextBuffer text;
  // A damaged table may point many paragraphs at one text, which builds the same page each
  // time: each text is built once.
  std::array<std::string_view, 250> built;
  size_t builtCount = 0;
  for (int paragraph = 1; paragraph <= 250; ++paragraph) {
    if (!book.paragraphs().Exists(paragraph)) continue;
    const std::string_view own = book.assembledTexts().Text(paragraph);
    if (std::find(built.begin(), built.begin() + builtCount, own) != built.begin() + builtCount) continue;
    built[builtCount++] = own;
    qf::book::AssembleParagraphText(book, paragraph, text, reporter);
    pages.Build(text.view());
    for (int row = 0; row < pages.engine.hotwords().count(); ++row) pages.Use(row, row % 2 != 0, typed);
  }
  pages.CheckLeftClean();
  place.reset();
}

// A saved reading at `paragraph`, with values of every kind in the variables' slots and
// every restart point saved, back to it.
std::vector<uint8_t> StateAt(int16_t paragraph) {
  using qf::book::StateBlock;
  std::vector<uint8_t> block(StateBlock::kSize, 0);
  qf::book::MutableBytes bytes(block);
  bytes.SetI16(StateBlock::kParagraph, paragraph);
  bytes.SetU8(StateBlock::kSoundOn, 1);
  bytes.SetU32(StateBlock::kMarker, StateBlock::kMarkerValue);
  for (int v = 0; v < 149; ++v) {
    const size_t slot = size_t(StateBlock::kVariableSlots) + size_t(v) * StateBlock::kSlotSize;
    bytes.SetU8(slot + 6, uint8_t(v % 3 == 0));
    bytes.SetU8(slot + 7, uint8_t(v * 7 % 5));
  }
  for (int k = 0; k < 7; ++k) {
    bytes.SetU8(StateBlock::kRestartFlags + k, 1);
    bytes.SetI16(StateBlock::kRestartParagraphs + 2 * k, int16_t(paragraph - 1));
  }
  return block;
}

// The reader on the book: opened where its first story paragraph is (or at the opening),
// one group of the pages its menu builds (`group` chooses), then the end of the run.
void ReadInTheReader(const qf::book::Book& book, size_t group) {
  int16_t first = 2;
  for (int16_t paragraph = 3; paragraph <= 250 && first == 2; ++paragraph)
    if (book.paragraphs().Exists(paragraph)) first = paragraph;
  qf::test::MemoryStateFile file(StateAt(first));
  static std::optional<qf::drive::DriveSession> place;
  qf::drive::DriveSession& session = place.emplace(book, file);
  std::string out;
  if (!session.Open(out)) Fail("a state file held by no one is refused");
  // The pages built from the header and the tables rather than from a paragraph: the
  // About page, the information and hints pages where the book has no paragraph of its
  // own for them, the sound page; and Next and Prev where the pages give them. One group
  // per input: each is a page or three, and the fuzzer reaches them all.
  using Group = std::array<std::string_view, 3>;
  static constexpr Group kGroups[] = {{"menu About", "menu Information"},
                                      {"menu Hints", "toolbar Rtrn"},
                                      {"menu Sounds", "check off", "toolbar Rtrn"},
                                      {"toolbar Next", "toolbar Prev"}};
  qf::platform::HeadlessPlatform& platform = session.platform();
  for (std::string_view command : kGroups[group % std::size(kGroups)]) {
    if (command.empty()) break;
    const int paints = platform.paints;
    session.Run(command, out);
    // A page is placed, drawn, and drawn once more at most when the window changed.
    if (platform.paints - paints > 3) Fail("a command paints without end", command);
  }
  for (const auto& message : platform.messages)
    if (!IsLimitMessage(message.text)) Fail("the reader shows what is no limit message", message.text);
  if (!platform.faults.empty()) Fail("the platform saw misuse", platform.faults.front());
  session.Run("quit", out);
  if (file.open) Fail("the file is still open after exit");
  qf::fuzz::CheckWholeBlock(file.contents);
  qf::fuzz::CheckLoadsBack(session.reader().reading(), file.contents);
  place.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const std::unique_ptr<qf::book::Book> book = qf::book::Book::FromFile({data, size}, &why);
  if (!book) {
    CheckRefusal(why);
    return 0;
  }
  CheckStateFileName(*book);
  // What an edit box is given, when not its first answer: the file's last bytes, which
  // the fuzzer may choose.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BuildEveryPage(*book, bytes.substr(bytes.size() - std::min<size_t>(bytes.size(), 19)));
  ReadInTheReader(*book, size);
  return 0;
}
