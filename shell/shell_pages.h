#pragma once
// The pages the program composes itself: the splash sequence, About, toolbar help,
// version information and sound settings, and the inventory and introduction pages that
// stand in for a book's empty paragraphs 6 and 7. Each is composed like a scanned
// paragraph, by appending to the page being built.
#include <array>
#include <cstdint>

#include "book/book.h"
#include "book/reading.h"
#include "display/page.h"
#include "platform/platform.h"
#include "shell/navigation.h"
#include "shell/platform_parts.h"

namespace qf::shell {

class ShellPages {
public:
  ShellPages(book::Reading& reading, display::Page& page, Navigation& navigation, const PlatformParts& parts)
      : book_(reading.book()),
        reading_(reading),
        page_(page),
        navigation_(navigation),
        window_(parts.window),
        system_(parts.system) {}

  // Composes the page ShellPage names and moves ShellPage on to its successor: the
  // splash pages to the next step (starting the splash timer), every other page to 0.
  void BuildShellPage();
  // For a book whose paragraph 6 is empty: a button per item the reader holds.
  void InventoryPage();
  // For a book whose paragraph 7 is empty: how a gamebook of this family is read.
  void IntroductionPage();
  // An inventory button: the item's description paragraph, aside.
  void InventoryClick(int controlId);
  // The sound page's check box, or -1 when none is on the page.
  int soundCheckBox() const { return soundCheckBox_; }

private:
  void PresentsSplash();
  void TitleSplash();
  void AboutPage();
  void ToolbarHelpPage();
  void InfoPage();
  void SoundPage();
  platform::Size SoundCheckBoxSize();
  void FamilyWord(bool plural);

  const book::Book& book_;
  book::Reading& reading_;
  display::Page& page_;
  Navigation& navigation_;
  platform::MainWindow& window_;
  platform::System& system_;
  std::array<int16_t, 149> inventoryIds_{};
  int soundCheckBox_ = -1;
};

}  // namespace qf::shell
