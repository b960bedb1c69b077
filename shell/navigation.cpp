/*
 * Moves the reader between paragraphs and shell pages: each move writes its target into the
 * reading engine's state, marks the page for rebuild and has the host refresh it. ReturnToStory
 * and Follow both go through GoToParagraph.
 */
#include "shell/navigation.h"

namespace qf::shell {

void Navigation::GoToParagraph(int16_t paragraph, book::GotoMode mode) {
  // In story mode any move but Aside stays in the story, so it also becomes the paragraph that
  // Return leads back to.
  if (mode == book::GotoMode::Story || (storyMode() && mode != book::GotoMode::Aside)) {
    reading_.engine().returnParagraph = paragraph;
    reading_.engine().currentParagraph = paragraph;
    SetStoryMode(true);
    Move();
    return;
  }
  GoAside(paragraph);
}

void Navigation::GoAside(int16_t paragraph) {
  SetStoryMode(false);
  reading_.engine().currentParagraph = paragraph;
  Move();
}

void Navigation::ShowShellPage(int32_t page) {
  SetShellPage(page);
  Move();
}

void Navigation::ReturnToStory() {
  if (storyMode()) return;
  if (page_.soundPageShown) host_.StoreSoundSetting();
  GoToParagraph(returnParagraph(), book::GotoMode::Story);
}

void Navigation::Follow(const Link& link) {
  switch (link.mode) {
    // A paragraph link stores one below the paragraph number, so target 4 goes to paragraph 5.
    case LinkMode::Paragraph: GoToParagraph(int16_t(link.target + 1), book::GotoMode::Follow); break;
    case LinkMode::Page: ShowShellPage(link.target); break;
    case LinkMode::None: break;
  }
}

// Every new page starts at its top (the host's refresh puts it there).
void Navigation::Move() {
  rebuildPage_ = true;
  host_.RefreshPage();
}

}  // namespace qf::shell
