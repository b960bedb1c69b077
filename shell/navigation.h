#pragma once
// Which page the reader looks at and how it got there: the story is read in story mode,
// where every paragraph reached becomes the one Return leads back to; pages looked at
// aside leave it alone. Every move sets up a rebuild and has the page built and painted
// before it returns.
#include <cstdint>
#include <utility>

#include "book/reading.h"
#include "script/script_navigator.h"
#include "shell/ids.h"

namespace qf::shell {

enum class LinkMode : int32_t { None = 0, Paragraph = 1, Page = 2 };

// What the Next or Prev button does on the page on screen.
struct Link {
  LinkMode mode = LinkMode::None;
  int16_t target = 0;  // a paragraph reference, or a ShellPage value
};

// What a move asks of the reader around it.
class NavigationHost {
public:
  virtual ~NavigationHost() = default;
  // Builds the page a move asked for and paints it, before returning.
  virtual void RefreshPage() = 0;
  // Keeps the sound page's check box in the sound setting (leaving that page by Return).
  virtual void StoreSoundSetting() = 0;
};

class Navigation : public script::ScriptNavigator {
public:
  Navigation(book::Reading& reading, NavigationHost& host) : reading_(reading), host_(host) {}

  // Paragraph numbers, unchecked: a number outside the book is reported by the rebuild.
  void GoToParagraph(int16_t paragraph, book::GotoMode mode) override;
  void GoAside(int16_t paragraph);
  void ShowShellPage(int32_t page);
  void SetNextParagraph(int16_t reference) override { page_.nextLink = {LinkMode::Paragraph, reference}; }
  void SetPrevParagraph(int16_t reference) override { page_.prevLink = {LinkMode::Paragraph, reference}; }
  void SetPrevPage(int32_t page) { page_.prevLink = {LinkMode::Page, int16_t(page)}; }
  void FollowNext() { Follow(page_.nextLink); }
  void FollowPrev() { Follow(page_.prevLink); }
  void ReturnToStory();

  int16_t currentParagraph() const { return reading_.engine().currentParagraph; }
  int16_t returnParagraph() const { return reading_.engine().returnParagraph; }
  bool storyMode() const { return reading_.engine().storyMode != 0; }
  void SetStoryMode(bool on) { reading_.engine().storyMode = on ? 1 : 0; }
  int32_t shellPage() const { return reading_.engine().shellPage; }
  void SetShellPage(int32_t page) { reading_.engine().shellPage = page; }

  // The page's life: a move or a timer asks for a rebuild; the rebuild begins a page,
  // which forgets the last page's links, click and kind; the page built ends it.
  bool rebuildPage() const { return rebuildPage_; }
  void RequestRebuild() { rebuildPage_ = true; }
  void BeginPage() { page_ = {}; }
  void EndPage() { rebuildPage_ = false; }
  // One action per built page: true for the first click on it, false for any after.
  bool TakeClick() { return !std::exchange(page_.clickLatch, true); }
  void MarkInventoryShown() { page_.inventoryShown = true; }
  void MarkSoundPageShown() { page_.soundPageShown = true; }

  bool hasNext() const { return page_.nextLink.mode != LinkMode::None; }
  bool hasPrev() const { return page_.prevLink.mode != LinkMode::None; }
  bool inventoryShown() const { return page_.inventoryShown; }
  bool soundPageShown() const { return page_.soundPageShown; }

private:
  // What the page on screen set while it was built or used, cleared as the next begins.
  struct PageState {
    Link nextLink;
    Link prevLink;
    bool clickLatch = false;
    bool inventoryShown = false;
    bool soundPageShown = false;
  };

  void Follow(const Link& link);
  void Move();

  book::Reading& reading_;
  NavigationHost& host_;
  bool rebuildPage_ = true;
  PageState page_;
};

}  // namespace qf::shell
