/*
 * Prints the reader's current page and its variables in the driver's text format. PrintPage writes
 * a header from the navigation state and the enabled state of the Return, Prev and Next toolbar
 * buttons. It then writes one ItemLine per display item, with callbacks that read button captions
 * or live bitmaps and edit box lengths from the page's tables. PrintVariables writes one line per
 * variable of the book being read.
 */
#include "tools/drive/page_printer.h"

#include "book/variables.h"
#include "display/display_list.h"

namespace qf::drive {
namespace {

using platform::HeadlessPlatform;

const char* OnOff(const HeadlessPlatform& platform, int id) {
  const HeadlessPlatform::Control* button = platform.ToolbarButton(id);
  // A toolbar button the platform does not have prints as off, the same as a disabled one.
  return button && button->enabled ? "on" : "off";
}

std::string HeaderLine(const shell::Reader& reader, const HeadlessPlatform& platform) {
  const shell::Navigation& navigation = reader.navigation();
  return "paragraph " + std::to_string(navigation.currentParagraph()) + " mode " +
         (navigation.storyMode() ? "story" : "aside") + " returnParagraph " +
         std::to_string(navigation.returnParagraph()) + " shellPage " + std::to_string(navigation.shellPage()) +
         " toolbar Rtrn:" + OnOff(platform, shell::CmdReturn) + " Prev:" + OnOff(platform, shell::CmdPrev) +
         " Next:" + OnOff(platform, shell::CmdNext);
}

// A quoted caption, or the picture's live bitmap ("picture 0" when it has none).
std::string ButtonText(const shell::Reader& reader, const HeadlessPlatform& platform, int row) {
  const display::ButtonRecord* record = reader.page().tables().buttons.Row(row);
  // A row with no record prints as an empty quoted caption.
  if (!record) return "\"\"";
  if (record->bitmap) {
    const auto live = platform.liveBitmaps.find(record->bitmap.value);
    return "picture " + std::to_string(live == platform.liveBitmaps.end() ? 0 : live->second);
  }
  return Quoted(std::string_view(record->caption.data(), size_t(record->length)));
}

}  // namespace

std::string PrintPage(const shell::Reader& reader, const HeadlessPlatform& platform) {
  std::string page = HeaderLine(reader, platform) + "\n";
  const PrintedControls controls{[&](int row) { return ButtonText(reader, platform, row); },
                                 [&](int row) {
                                   const display::EditBoxRecord* record = reader.page().tables().editBoxes.Row(row);
                                   // An edit box row with no record prints length 0.
                                   return record ? int(record->length) : 0;
                                 }};
  const display::DisplayList& list = reader.page().list();
  for (int row = 0; row < list.count(); ++row) page += ItemLine(list[row], controls) + "\n";
  return page;
}

// Appended to one string: the fuzzer prints every variable thousands of times a second.
std::string PrintVariables(const shell::Reader& reader) {
  const book::Reading& reading = reader.reading();
  const book::Book& book = reading.book();
  std::string lines;
  // += returns the string, so each number and the space after it go into the same buffer without a
  // temporary.
  const auto number = [&lines](int value) { (lines += std::to_string(value)) += ' '; };
  for (int v = 0; v < book.variableCount(); ++v) {
    lines += '%';
    number(v);
    number(book::VariableValue(reading, v));
    number(book::PossessedByte(reading, v));
    AppendQuoted(lines, book::VariableName(book, v));
    lines += ' ';
    switch (book::Kind(book, v)) {
      case book::VarText: AppendQuoted(lines, book::ValueText(reading, v)); break;
      // A number prints quoted after a space: the value 7 prints as " 7".
      case book::VarNumber: AppendQuoted(lines, " " + std::to_string(book::VariableValue(reading, v))); break;
      case book::VarPicture: {
        const int picture = book::ValuePicture(reading, v);
        // An unset picture prints -1; otherwise the picture's resource is printed, not its index.
        lines += "picture " + std::to_string(picture == book::kNoPicture ? -1 : book::PictureResource(book, picture));
        break;
      }
      default: break;
    }
    lines += '\n';
  }
  return lines;
}

}  // namespace qf::drive
