/*
 * Drives a LiveBook's reader on the headless platform from text command lines. Run trims a line,
 * splits off its first word, looks that word up in kVerbs and calls the matching member handler
 * with the rest of the line. Each handler either acts on the reader or platform_ and appends any
 * printed lines to out, or returns a problem that Run turns into an "error:" line. After every
 * command Settle runs posted work and finishes the run if a close was requested. Once ended_ is
 * set, Run refuses further lines. Open must succeed before commands are run, since it starts the
 * reader from the state file and paints the first page.
 */
#include "tools/drive/drive_session.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "display/page_controls.h"
#include "platform/posix/kernel_version.h"
#include "resources/bitmap_catalog.h"
#include "shell/ids.h"
#include "tools/drive/headless_start.h"
#include "tools/drive/page_printer.h"

namespace qf::drive {
namespace {

// Parses the whole text as a decimal int and nothing else. A leading '-' is accepted, but an empty
// text, a '+', a space, any trailing character or a value outside int gives nullopt. So "12" is
// 12, while "12a" and " 12" are refused.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "Start at the &Beginning" is named "Start at the Beginning", "&About ..." "About".
std::string MenuName(std::string_view text) {
  // Every '&' and every '.' is dropped wherever it stands, then trailing spaces go; leading spaces
  // stay, so a name must match the menu text without its marks.
  std::string name;
  for (char c : text)
    if (c != '&' && c != '.') name += c;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Each problem becomes one whole line ending in a newline, so it never runs into the printed lines
// around it.
void Error(std::string& out, std::string_view what) { out += "error: " + std::string(what) + "\n"; }

}  // namespace

// Every verb reads the rest of its line and returns what went wrong, empty when it ran.
const DriveSession::Verb DriveSession::kVerbs[] = {
    {"page", &DriveSession::Page},     {"click", &DriveSession::Click},
    {"press", &DriveSession::Press},   {"type", &DriveSession::Type},
    {"menu", &DriveSession::Menu},     {"toolbar", &DriveSession::ToolbarButton},
    {"key", &DriveSession::Key},       {"tick", &DriveSession::Tick},
    {"answer", &DriveSession::Answer}, {"check", &DriveSession::Check},
    {"vars", &DriveSession::Vars},     {"seed", &DriveSession::Seed},
    {"quit", &DriveSession::Quit},     {"echo", &DriveSession::Echo},
    {"reload", &DriveSession::Reload}, {"said", &DriveSession::Said},
};

// platform_ is declared before live_, so it is built first and Parts and Attach can hand it out.
// SetUp then fills in the kernel version and the bitmap lookup once live_ exists.
DriveSession::DriveSession(const book::Book& book, platform::StateFile& file)
    : file_(file), live_(book, Parts(), Attach()) {
  SetUp();
}

DriveSession::DriveSession(shell::OpenedBook opened, platform::StateFile& file)
    : file_(file), live_(std::move(opened), Parts(), Attach()) {
  SetUp();
}

// All six parts are the same headless platform object, so whatever the reader does through any of
// them lands in platform_, where the verbs and the printer read it.
shell::PlatformParts DriveSession::Parts() { return {platform_, platform_, platform_, platform_, platform_, platform_}; }

shell::LiveBook::Attach DriveSession::Attach() {
  // The live book calls this with its reader; pointing platform_.events at that reader makes the
  // platform deliver its events to it.
  return [this](shell::Reader& reader) { platform_.events = &reader; };
}

void DriveSession::SetUp() {
  platform_.version = platform::KernelVersion();
  // Sizes come from the bitmap catalogue; an id it does not know gives nullopt rather than a zero
  // size.
  platform_.bitmapLookup = [](int id) -> std::optional<platform::Size> {
    const auto size = resources::BitmapSize(id);
    if (!size) return std::nullopt;
    return platform::Size{size->first, size->second};
  };
}

bool DriveSession::Open(std::string& out) {
  // On a failed start the messages the platform collected are printed and the session is marked
  // ended, so every later Run returns false at once.
  if (!StartHeadless(reader(), platform_, file_)) {
    for (const auto& message : platform_.messages) out += "message " + Quoted(message.text) + "\n";
    ended_ = true;
    return false;
  }
  return true;
}

// ended_ is set before the reader finishes, so Settle, which finishes on a close request only
// while the run has not ended, cannot finish a second time.
int DriveSession::Finish() {
  ended_ = true;
  return reader().Finish();
}

// Empty when the reader recorded no save failure, so a caller can print the result
// unconditionally.
std::string DriveSession::SaveFailureLine() const {
  if (reader().saveFailure().empty()) return {};
  return "error: the reading could not be saved (" + reader().saveFailure() +
         "); the state file is left as it was\n";
}

bool DriveSession::Run(std::string_view line, std::string& out) {
  if (ended_) return false;
  // A line holding a NUL byte is refused before any trimming or lookup; returning true keeps the
  // session running.
  if (std::memchr(line.data(), '\0', line.size())) {
    Error(out, "a command may not hold a NUL byte");
    return true;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  // A command indented by mistake still runs, rather than being taken for a blank line.
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // The verb is everything up to the first space and the rest is everything after it, inner spaces
  // included: "type 2  hello" gives verb "type" and rest "2  hello".
  const size_t space = line.find(' ');
  const std::string_view verb = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  // A blank line, or one of only spaces and carriage returns, prints nothing and skips Settle.
  if (verb.empty()) return true;
  const auto found = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return v.name == verb; });
  // An unknown verb and a handler's problem both become one error line. Either way Settle still
  // runs afterwards.
  const std::string problem =
      found == std::end(kVerbs) ? "unknown command " + Quoted(verb) : (this->*found->handler)(rest, out);
  if (!problem.empty()) Error(out, problem);
  Settle();
  if (ended_) out += SaveFailureLine();  // this command ended the run
  return !ended_;
}

// An Exit from the menu closes the window once the command is handled.
void DriveSession::Settle() {
  // Posted work runs before the close count is read, so a close that this work requests is
  // honoured within the same command. ended_ keeps a run already finished by Quit from finishing
  // again.
  platform_.RunPosted();
  if (platform_.closeRequests > 0 && !ended_) Finish();
}

std::string DriveSession::Page(std::string_view, std::string& out) {
  out += PrintPage(reader(), platform_);
  // messagesShown_ keeps its place across calls, so each page command prints only the messages
  // raised since the previous one.
  for (; messagesShown_ < platform_.messages.size(); ++messagesShown_)
    out += "message " + Quoted(platform_.messages[messagesShown_].text) + "\n";
  return {};
}

void DriveSession::PressRow(int row) {
  // A row whose button has no window (a null handle) is ignored without a problem.
  const platform::ControlHandle window = reader().page().tables().buttons.Window(row);
  if (!window) return;
  platform::HeadlessPlatform::Control& control = platform_.At(window);
  // A check box toggles itself when clicked, before its owner hears of it.
  if (control.kind == platform::HeadlessPlatform::ControlKind::CheckBox) control.checked = !control.checked;
  // The control's id goes out as a command through the platform, after any toggle, so the reader
  // sees the box's new state.
  platform_.SendCommand(control.id, 0);
}

std::string DriveSession::Click(std::string_view caption, std::string&) {
  const display::ButtonTable& buttons = reader().page().tables().buttons;
  for (int row = 0; row < buttons.count(); ++row) {
    const display::ButtonRecord* record = buttons.Row(row);
    // Picture buttons are skipped, and a caption is compared by its stored length, exactly and
    // case-sensitively. Only the first matching row is pressed.
    if (record->bitmap || std::string_view(record->caption.data(), size_t(record->length)) != caption) continue;
    PressRow(row);
    return {};
  }
  return "no button " + Quoted(caption) + " on this page";
}

std::string DriveSession::Press(std::string_view text, std::string&) {
  // The argument must be exactly a row number that the button table has a record for; otherwise
  // the problem repeats the text as given.
  const std::optional<int> row = Number(text);
  if (!row || !reader().page().tables().buttons.Row(*row)) {
    return "no button row " + std::string(text) + " on this page";
  }
  PressRow(*row);
  return {};
}

std::string DriveSession::Type(std::string_view arguments, std::string&) {
  const size_t space = arguments.find(' ');
  // The first word is the row and the rest, possibly empty or holding spaces, is the text: "type 0
  // north gate" puts "north gate" into edit box row 0.
  const std::optional<int> row = Number(arguments.substr(0, space));
  const std::string_view text = space == std::string_view::npos ? std::string_view() : arguments.substr(space + 1);
  const display::EditBoxTable& boxes = reader().page().tables().editBoxes;
  const platform::ControlHandle window = row ? boxes.Window(*row) : platform::ControlHandle{};
  if (!window) {
    return "no edit box row " + std::string(arguments.substr(0, space)) + " on this page";
  }
  platform::HeadlessPlatform::Control& box = platform_.At(window);
  // The box takes no more than its limit, as a real one would.
  box.text = std::string(text.substr(0, size_t(std::max(box.limit, 0))));
  // The text is stored in the box before Enter is reported, so the Enter arrives with the typed
  // text already in place.
  reader().OnEditKey(box.id, platform::Key::Enter);
  return {};
}

std::string DriveSession::Menu(std::string_view name, std::string&) {
  // Names are compared after MenuName strips the item text. The first match is sent as a command
  // straight to the reader, not through the platform.
  for (const platform::MenuItem& item : shell::kMenuItems) {
    if (MenuName(item.text) != name) continue;
    reader().OnCommand(item.id, 0);
    return {};
  }
  return "no menu item " + Quoted(name);
}

std::string DriveSession::ToolbarButton(std::string_view name, std::string&) {
  for (const shell::ToolbarButtonSpec& entry : shell::kToolbarButtons) {
    if (entry.caption != name) continue;
    // A known caption whose button is missing or disabled does nothing yet still counts as run;
    // only an unknown caption is a problem.
    const platform::HeadlessPlatform::Control* button = platform_.ToolbarButton(entry.id);
    // A disabled button cannot be pressed.
    if (button && button->enabled) reader().OnCommand(entry.id, 0);
    return {};
  }
  return "no toolbar button " + Quoted(name);
}

std::string DriveSession::Key(std::string_view name, std::string&) {
  using platform::Key;
  // Only these six names are known, matched exactly and case-sensitively.
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Home", Key::Home},
      {"End", Key::End},       {"Up", Key::Up},             {"Down", Key::Down}};
  for (const auto& [keyName, key] : kKeys) {
    if (keyName != name) continue;
    reader().OnKeyDown(key);
    return {};
  }
  return "no key " + Quoted(name);
}

std::string DriveSession::Answer(std::string_view answer, std::string&) {
  if (answer != "YES" && answer != "NO") {
    return "answer YES or NO";
  }
  // Only queues true for YES or false for NO on the platform; the command itself neither asks nor
  // answers anything.
  platform_.answers.push_back(answer == "YES");
  return {};
}

std::string DriveSession::Check(std::string_view state, std::string&) {
  const platform::ControlHandle box = reader().page().tables().buttons.Window(reader().soundCheckBox());
  // Works only while the sound page is shown and its check box row has a window. A state other
  // than on or off is reported as such first, even on a page without the box.
  if (!reader().navigation().soundPageShown() || !box || (state != "on" && state != "off")) {
    return state == "on" || state == "off" ? "no check box on this page" : "check on or off";
  }
  // Sets the asked state through the platform instead of pressing the row, so repeating "check on"
  // leaves the box on rather than toggling it.
  platform_.SetChecked(box, state == "on");
  return {};
}

std::string DriveSession::Tick(std::string_view, std::string&) {
  // Only the splash timer is fired; FireTimer returning false, when it is not running, becomes the
  // problem.
  return platform_.FireTimer(shell::kSplashTimer) ? std::string() : "no timer is running";
}

std::string DriveSession::Vars(std::string_view, std::string& out) {
  out += PrintVariables(reader());
  return {};
}

// Finish sets ended_, so Run stops after this command and appends any save failure line.
std::string DriveSession::Quit(std::string_view, std::string&) {
  Finish();
  return {};
}

// The rest is printed as given, inner spaces kept; Run has already trimmed trailing spaces.
std::string DriveSession::Echo(std::string_view text, std::string& out) {
  out += std::string(text) + "\n";
  return {};
}

// The source folder read again, and what became of the new edition: "edition" and one
// of unchanged, kept (the reading carried over), restarted (read from its beginning) or
// refused (the last good book stays), then its headline and the compiler's lines.
std::string DriveSession::Reload(std::string_view, std::string& out) {
  // A session without a source folder cannot reload; that is reported as a problem and no edition
  // line is printed.
  if (live_.sourceFolder().empty()) return "reload reads a book's source folder: start the driver with one";
  const shell::EditionReport report = live_.Reload();
  static constexpr std::string_view kOutcomes[] = {"unchanged", "kept", "restarted", "refused"};
  // The outcome's enum value indexes kOutcomes, so these strings must stay in the enum's order.
  out += "edition " + std::string(kOutcomes[size_t(report.outcome)]) + "\n";
  if (!report.headline.empty()) out += "headline " + Quoted(report.headline) + "\n";
  for (const std::string& line : report.details) out += "detail " + Quoted(line) + "\n";
  for (const std::string& line : report.warnings) out += "warning " + Quoted(line) + "\n";
  return {};
}

// What the page says to a screen reader, as the last page build gave it to the window:
// one "said" line for each of its lines.
std::string DriveSession::Said(std::string_view, std::string& out) {
  // Every line, empty ones included, becomes a said line: "A\n\nB" gives said "A", said "" and
  // said "B". A trailing newline adds no empty line after it.
  std::string_view text = platform_.pageText;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out += "said " + Quoted(text.substr(0, end)) + "\n";
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return {};
}

std::string DriveSession::Seed(std::string_view number, std::string&) {
  // The int is converted to uint32_t, so a negative seed wraps: -1 seeds 4294967295.
  const std::optional<int> seed = Number(number);
  if (!seed) {
    return "seed takes a whole number";
  }
  reader().random().Seed(uint32_t(*seed));
  return {};
}

}  // namespace qf::drive
