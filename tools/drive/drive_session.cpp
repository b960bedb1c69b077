#include "tools/drive/drive_session.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "display/page_controls.h"
#include "platform/posix/kernel_version.h"
#include "resources/bitmap_catalog.h"
#include "shell/ids.h"
#include "tools/drive/page_printer.h"

namespace qf::drive {
namespace {

// The driver is the only copy it knows of: there is no other window to bring forward.
class NoRunningCopy : public platform::RunningCopy {
public:
  bool BringForward() override { return false; }
};

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "Start at the &Beginning" is named "Start at the Beginning", "&About ..." "About".
std::string MenuName(std::string_view text) {
  std::string name;
  for (char c : text)
    if (c != '&' && c != '.') name += c;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void Error(std::string& out, std::string_view what) { out += "error: " + std::string(what) + "\n"; }

}  // namespace

DriveSession::DriveSession(const book::Book& book, platform::StateFile& file)
    : file_(file), reader_(book, {platform_, platform_, platform_, platform_, platform_, platform_}) {
  platform_.events = &reader_;
  platform_.version = platform::KernelVersion();
  platform_.bitmapLookup = [](int id) -> std::optional<platform::Size> {
    const auto size = resources::BitmapSize(id);
    if (!size) return std::nullopt;
    return platform::Size{size->first, size->second};
  };
}

bool DriveSession::Open(std::string& out) {
  NoRunningCopy none;
  if (!reader_.Start(file_, none)) {
    for (const auto& message : platform_.messages) out += "message " + Quoted(message.text) + "\n";
    ended_ = true;
    return false;
  }
  const shell::WindowPlan plan = reader_.Plan();
  platform_.clientRect = {0, 0, plan.frame.width(), plan.frame.height()};
  reader_.OnCreate();
  reader_.OnSize(plan.frame.width(), plan.frame.height());
  platform_.Paint();
  return true;
}

int DriveSession::Finish() {
  ended_ = true;
  return reader_.Finish();
}

std::string DriveSession::SaveFailureLine() const {
  if (reader_.saveFailure().empty()) return {};
  return "error: the reading could not be saved (" + reader_.saveFailure() +
         "); the state file is left as it was\n";
}

bool DriveSession::Run(std::string_view line, std::string& out) {
  if (ended_) return false;
  if (std::memchr(line.data(), '\0', line.size())) {
    Error(out, "a command may not hold a NUL byte");
    return true;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  // A command indented by mistake still runs, rather than being taken for a blank line.
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const size_t space = line.find(' ');
  const std::string_view verb = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  if (verb.empty()) return true;
  if (verb == "page") {
    Page(out);
  } else if (verb == "click") {
    Click(rest, out);
  } else if (verb == "press") {
    Press(rest, out);
  } else if (verb == "type") {
    Type(rest, out);
  } else if (verb == "menu") {
    Menu(rest, out);
  } else if (verb == "toolbar") {
    ToolbarButton(rest, out);
  } else if (verb == "key") {
    Key(rest, out);
  } else if (verb == "tick") {
    if (!platform_.FireTimer(shell::kSplashTimer)) Error(out, "no timer is running");
  } else if (verb == "answer") {
    Answer(rest, out);
  } else if (verb == "check") {
    Check(rest, out);
  } else if (verb == "vars") {
    out += PrintVariables(reader_);
  } else if (verb == "seed") {
    Seed(rest, out);
  } else if (verb == "quit") {
    Finish();
  } else if (verb == "echo") {
    out += std::string(rest) + "\n";
  } else {
    Error(out, "unknown command " + Quoted(verb));
  }
  Settle();
  if (ended_) out += SaveFailureLine();  // this command ended the run
  return !ended_;
}

// An Exit from the menu closes the window once the command is handled.
void DriveSession::Settle() {
  platform_.RunPosted();
  if (platform_.closeRequests > 0 && !ended_) Finish();
}

void DriveSession::Page(std::string& out) {
  out += PrintPage(reader_, platform_);
  for (; messagesShown_ < platform_.messages.size(); ++messagesShown_)
    out += "message " + Quoted(platform_.messages[messagesShown_].text) + "\n";
}

void DriveSession::PressRow(int row) {
  const platform::ControlHandle window = reader_.page().tables().buttons.Window(row);
  if (!window) return;
  platform::HeadlessPlatform::Control& control = platform_.At(window);
  // A check box toggles itself when clicked, before its owner hears of it.
  if (control.kind == platform::HeadlessPlatform::ControlKind::CheckBox) control.checked = !control.checked;
  platform_.SendCommand(control.id, 0);
}

bool DriveSession::Click(std::string_view caption, std::string& out) {
  const display::ButtonTable& buttons = reader_.page().tables().buttons;
  for (int row = 0; row < buttons.count(); ++row) {
    const display::ButtonRecord* record = buttons.Row(row);
    if (record->bitmap || std::string_view(record->caption.data(), size_t(record->length)) != caption) continue;
    PressRow(row);
    return true;
  }
  Error(out, "no button " + Quoted(caption) + " on this page");
  return false;
}

bool DriveSession::Press(std::string_view text, std::string& out) {
  const std::optional<int> row = Number(text);
  if (!row || !reader_.page().tables().buttons.Row(*row)) {
    Error(out, "no button row " + std::string(text) + " on this page");
    return false;
  }
  PressRow(*row);
  return true;
}

bool DriveSession::Type(std::string_view arguments, std::string& out) {
  const size_t space = arguments.find(' ');
  const std::optional<int> row = Number(arguments.substr(0, space));
  const std::string_view text = space == std::string_view::npos ? std::string_view() : arguments.substr(space + 1);
  const display::EditBoxTable& boxes = reader_.page().tables().editBoxes;
  const platform::ControlHandle window = row ? boxes.Window(*row) : platform::ControlHandle{};
  if (!window) {
    Error(out, "no edit box row " + std::string(arguments.substr(0, space)) + " on this page");
    return false;
  }
  platform::HeadlessPlatform::Control& box = platform_.At(window);
  // The box takes no more than its limit, as a real one would.
  box.text = std::string(text.substr(0, size_t(std::max(box.limit, 0))));
  reader_.OnEditKey(box.id, platform::Key::Enter);
  return true;
}

bool DriveSession::Menu(std::string_view name, std::string& out) {
  for (const platform::MenuItem& item : shell::kMenuItems) {
    if (MenuName(item.text) != name) continue;
    reader_.OnCommand(item.id, 0);
    return true;
  }
  Error(out, "no menu item " + Quoted(name));
  return false;
}

bool DriveSession::ToolbarButton(std::string_view name, std::string& out) {
  for (const shell::ToolbarButtonSpec& entry : shell::kToolbarButtons) {
    if (entry.caption != name) continue;
    const platform::HeadlessPlatform::Control* button = platform_.ToolbarButton(entry.id);
    // A disabled button cannot be pressed.
    if (button && button->enabled) reader_.OnCommand(entry.id, 0);
    return true;
  }
  Error(out, "no toolbar button " + Quoted(name));
  return false;
}

bool DriveSession::Key(std::string_view name, std::string& out) {
  using platform::Key;
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Home", Key::Home},
      {"End", Key::End},       {"Up", Key::Up},             {"Down", Key::Down}};
  for (const auto& [keyName, key] : kKeys) {
    if (keyName != name) continue;
    reader_.OnKeyDown(key);
    return true;
  }
  Error(out, "no key " + Quoted(name));
  return false;
}

bool DriveSession::Answer(std::string_view answer, std::string& out) {
  if (answer != "YES" && answer != "NO") {
    Error(out, "answer YES or NO");
    return false;
  }
  platform_.answers.push_back(answer == "YES");
  return true;
}

bool DriveSession::Check(std::string_view state, std::string& out) {
  const platform::ControlHandle box = reader_.page().tables().buttons.Window(reader_.soundCheckBox());
  if (!reader_.navigation().soundPageShown || !box || (state != "on" && state != "off")) {
    Error(out, state == "on" || state == "off" ? "no check box on this page" : "check on or off");
    return false;
  }
  platform_.SetChecked(box, state == "on");
  return true;
}

bool DriveSession::Seed(std::string_view number, std::string& out) {
  const std::optional<int> seed = Number(number);
  if (!seed) {
    Error(out, "seed takes a whole number");
    return false;
  }
  reader_.random().Seed(uint32_t(*seed));
  return true;
}

}  // namespace qf::drive
