#pragma once
// The toolbar's keys, the desktop's usual ones where it has them: Alt+Left and Alt+Right
// go back and forward as in a browser or a document viewer, Backspace (the old browsers'
// back) and Alt+Home (their home page) return to the story, F1 is help; Ctrl+R and Ctrl+I
// open the Restart and Information pages that the menu's entries of those names open.
// F6 moves the keyboard between the page and the toolbar, as browsers move it between
// their parts. Every front end takes its keys from here.
#include <string>

#include "platform/platform.h"
#include "shell/ids.h"

namespace qf::shell {

struct ToolbarKey {
  int command;
  platform::KeyChord chord;
};

inline constexpr ToolbarKey kToolbarKeys[] = {
    {CmdInstructions, {platform::Key::F1}},
    {CmdRestart, {platform::Key::Letter, 'R', platform::KeyChord::Control}},
    {CmdInformation, {platform::Key::Letter, 'I', platform::KeyChord::Control}},
    {CmdReturn, {platform::Key::Backspace}},
    {CmdReturn, {platform::Key::Home, 0, platform::KeyChord::Alt}},
    {CmdPrev, {platform::Key::Left, 0, platform::KeyChord::Alt}},
    {CmdNext, {platform::Key::Right, 0, platform::KeyChord::Alt}},
};

// Between the page and the toolbar, either way.
inline constexpr platform::KeyChord kSwitchRegionKey{platform::Key::F6};

// The toolbar command the chord gives; 0 for none.
int ToolbarCommandOf(const platform::KeyChord& chord);

// The keys of a toolbar command as a person reads them ("Backspace or Alt+Home"); empty
// for a command without keys.
std::string KeysOf(int command);

}  // namespace qf::shell
