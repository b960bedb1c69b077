#pragma once
// The reader's fixed names and numbers: the window class and state file, the menu, the
// command ids below 4000, the built-in pages and the splash timer.
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace qf::shell {

inline constexpr std::string_view kWindowClass = "QFG1Glimmerdeep";
// The window class followed by ".dat", in the working directory.
inline constexpr const char* kStateFileName = "QFG1Glimmerdeep.dat";

enum CommandId : int {
  CmdBeginning = 500,
  CmdInformation = 501,
  CmdRestart = 502,
  CmdObjective = 503,
  CmdSounds = 504,
  CmdHints = 506,
  CmdAbout = 507,
  CmdCredits = 508,
  CmdExit = 509,
  CmdReturn = 510,
  CmdNext = 511,
  CmdPrev = 512,
  CmdInstructions = 513,
  CmdSoundCheck = 518,
  CmdSoundOk = 519,
};

inline constexpr std::string_view kMenuTitle = "&Menu";
inline constexpr platform::MenuItem kMenuItems[] = {
    {CmdBeginning, "Start at the &Beginning"}, {CmdInformation, "&Information"}, {CmdRestart, "&Restart"},
    {CmdObjective, "&Objective"},              {CmdSounds, "&Sounds"},           {CmdHints, "&Hints"},
    {CmdAbout, "&About ..."},                  {CmdCredits, "&Credits"},         {CmdExit, "&Exit"},
};

// Pages the program composes itself; the value names the page the next rebuild builds.
enum ShellPage : int32_t {
  NoShellPage = 0,
  AboutPage = 1,
  TitleSplash = 2,
  PresentsSplash = 3,
  ToolbarHelpPage = 4,
  InfoPage = 6,
  SoundPage = 7,
};

inline constexpr int kSplashTimer = 1;
inline constexpr int kSplashMilliseconds = 2000;

// Paragraphs the shell itself goes to.
inline constexpr int16_t kBeginningParagraph = 2;
inline constexpr int16_t kRestartParagraph = 3;
inline constexpr int16_t kObjectiveParagraph = 4;
inline constexpr int16_t kCreditsParagraph = 5;
inline constexpr int16_t kInformationParagraph = 6;
inline constexpr int16_t kHintsParagraph = 7;

// Commands that leave story mode and show a paragraph, or a composed page, aside: the
// story's paragraph stays the one Return leads back to.
struct AsideParagraphCommand {
  int id;
  int16_t paragraph;
};
inline constexpr AsideParagraphCommand kAsideParagraphCommands[] = {
    {CmdInformation, kInformationParagraph}, {CmdRestart, kRestartParagraph}, {CmdObjective, kObjectiveParagraph},
    {CmdHints, kHintsParagraph},             {CmdCredits, kCreditsParagraph},
};
struct AsidePageCommand {
  int id;
  ShellPage page;
};
inline constexpr AsidePageCommand kAsidePageCommands[] = {
    {CmdSounds, SoundPage},
    {CmdInstructions, ToolbarHelpPage},
};

}  // namespace qf::shell
