#pragma once
// The page's child controls: text buttons, picture buttons and edit boxes made while a
// page is built, drawn and keyed here, and all destroyed when the next page is built.
// Each control is created hidden (picture buttons and the check box excepted), one below
// the other at a provisional place; the first layout pass moves it into the running text.
#include <span>
#include <string_view>

#include "book/book.h"
#include "display/control_tables.h"
#include "display/display_list.h"
#include "display/hotword_controls.h"
#include "display/page_layout.h"
#include "display/page_platform.h"
#include "platform/platform.h"

namespace qf::display {

inline constexpr int kEditBoxIdBase = 4000;
inline constexpr int kHotwordIdBase = 5000;
// The notification an edit box sends when the reader finishes the input.
inline constexpr int kEditCommit = 0x501;

// The page's own parts its controls reach: the item that places each, its table row, and
// the layout that moves it into the text.
struct ControlPlaces {
  DisplayList& list;
  ControlTables& tables;
  PageLayout& layout;
};

class PageControls : public HotwordControls {
public:
  PageControls(ControlPlaces page, const book::Book& book, PagePlatform platform);
  PageControls(const PageControls&) = delete;
  PageControls& operator=(const PageControls&) = delete;

  // The client rectangle taken once when the main window was made: controls start at its
  // top-left corner, and an edit box is never wider than it.
  void SetInitialClientRect(const platform::Rect& rect) { initialClientRect_ = rect; }
  const platform::Rect& initialClientRect() const { return initialClientRect_; }

  // Hotword controls; each returns its id, or 0 when the page has no room for another.
  int AddEditBox(int chars) override;
  int AddHotwordButton(std::string_view caption) override;
  int AddHotwordPictureButton(int pictureNumber) override;

  // A button with a fixed id: ids below 5000 make a standard push button, the others an
  // owner-drawn text button. Nothing happens when the page has no room for another.
  void AddButton(std::string_view caption, int id);
  // A button showing a picture of the book's picture table.
  void AddPictureButton(int pictureNumber, int id);
  // A check box of the given size at the next provisional place, shown at once; its row,
  // or -1 when it could not be made (the reader has been told, and the window closes).
  int AddCheckBox(std::string_view caption, int id, platform::Size size, bool checked);

  // Destroys every control of the page and the bitmaps of its picture buttons.
  void DestroyPageControls();

  // A key pressed in an edit box: Tab and Enter commit the input, Up and Down scroll the
  // page a line. False for every other key, which edits the text as usual.
  bool EditBoxProc(int controlId, platform::Key key);
  // Draws the owner-drawn button with that id into its own canvas.
  void DrawPageButton(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect);

  const ControlTables& tables() const { return tables_; }

private:
  // A control needs a table row and a place in the display list, or it would never be
  // laid out.
  template <typename Table>
  bool HasRoom(const Table& table) const {
    return !table.full() && !list_.full();
  }
  // Where the next control is made: the left edge, at the layout cursor's y.
  platform::Rect ProvisionalPlace(int width, int height) const;
  // ... and the following control goes below this one.
  platform::Rect TakeProvisionalPlace(int width, int height);
  void ReportButtonFailure();

  DisplayList& list_;
  ControlTables& tables_;
  PageLayout& layout_;
  const book::Book& book_;
  platform::Controls& controls_;
  platform::Bitmaps& bitmaps_;
  platform::PageWindow& window_;
  platform::Rect initialClientRect_;
};

}  // namespace qf::display
