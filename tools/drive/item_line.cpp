/*
 * Turns display items into the driver's printed lines, with one quoting rule for every quoted
 * field. ItemLine asks the PrintedControls callbacks for a row's button text and edit length, so
 * its caller decides how controls look.
 */
#include "tools/drive/item_line.h"

namespace qf::drive {

std::string Quoted(std::string_view text) {
  std::string quoted;
  AppendQuoted(quoted, text);
  return quoted;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

std::string ItemLine(const display::DisplayItem& item, const PrintedControls& controls) {
  using namespace display;
  switch (item.kind) {
    case Text: return "text " + Quoted(item.text ? item.text : "");
    case Title: return "title " + Quoted(item.text ? item.text : "");
    case AlignLeft: return "align left";
    case AlignCentre: return "align centre";
    case AlignRight: return "align right";
    case BoldOn: return "bold on";
    case BoldOff: return "bold off";
    case ParagraphBreak: return "paragraph break";
    case LineBreak: return "break";
    case Tab: return "tab";
    case Picture:
      // The index is cast to uint16_t, so it prints in 0..65535.
      return "picture " + std::to_string(uint16_t(item.index)) + (item.inLine ? " inline" : " own");
    case EditBox: return "edit " + std::to_string(item.index) + " " + std::to_string(controls.editLength(item.index));
    case Button: return "button " + std::to_string(item.index) + " " + controls.button(item.index);
    default: return "kind " + std::to_string(item.kind);
  }
}

}  // namespace qf::drive
