#pragma once
// A whole reader on the fake platform over a small fixture book, driven through the
// calls a front end makes, with the page printed as the headless driver prints it.
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/state_block.h"
#include "shell/reader.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fixture_book.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/headless_start.h"
#include "tools/drive/page_printer.h"

namespace qf::test {

// A state file's bytes as a reader that stopped on `paragraph` leaves them.
inline std::vector<uint8_t> SavedAt(int16_t paragraph, bool soundOn = true) {
  std::vector<uint8_t> bytes(book::StateBlock::kSize, 0);
  book::MutableBytes b(bytes);
  b.SetI16(book::StateBlock::kParagraph, paragraph);
  b.SetU8(book::StateBlock::kSoundOn, soundOn ? 1 : 0);
  b.SetU32(book::StateBlock::kMarker, book::StateBlock::kMarkerValue);
  return bytes;
}

class ReaderHarness {
public:
  // `files` is the fixture book's source; `state` the state file's bytes (none: no file).
  explicit ReaderHarness(std::map<std::string, std::string> files, std::optional<std::vector<uint8_t>> state = {},
                         int screenHeight = 768)
      : book(CompileFixture(std::move(files))),
        file(state ? MemoryStateFile(*state) : MemoryStateFile()),
        reader(std::make_unique<shell::Reader>(*book, shell::PlatformParts{fake, fake, fake, fake, fake, fake})) {
    fake.events = reader.get();
    fake.screenHeight = screenHeight;
  }

  // Start-up as the driver does it.
  bool Open() { return drive::StartHeadless(*reader, fake, file); }

  void Command(int id, int code = 0) {
    reader->OnCommand(id, code);
    fake.RunPosted();
  }
  // Clicks the page's first button with that caption, as the reader would.
  void Click(std::string_view caption) {
    const display::ButtonTable& buttons = reader->page().tables().buttons;
    for (int row = 0; row < buttons.count(); ++row) {
      if (std::string_view(buttons.Row(row)->caption.data()) != caption) continue;
      Command(fake.At(buttons.Window(row)).id);
      return;
    }
    ADD_FAILURE() << "no button \"" << caption << "\" on the page:\n" << Page();
  }
  void Key(platform::Key key) {
    reader->OnKeyDown(key);
    fake.RunPosted();
  }
  // The page on screen, as the driver prints it.
  std::string Page() const { return drive::PrintPage(*reader, fake); }
  // Just the header line.
  std::string Header() const {
    const std::string page = Page();
    return page.substr(0, page.find('\n'));
  }
  const shell::Navigation& navigation() const { return reader->navigation(); }

  FakePlatform fake;
  std::unique_ptr<book::Book> book;
  MemoryStateFile file;
  std::unique_ptr<shell::Reader> reader;
};

}  // namespace qf::test
