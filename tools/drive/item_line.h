#pragma once
// One display item as the headless driver prints it, apart from any reader: the script
// tests print the pages they build through the same lines.
#include <functional>
#include <string>
#include <string_view>

#include "display/display_list.h"

namespace qf::drive {

// A text between double quotes with " and \ escaped.
std::string Quoted(std::string_view text);
void AppendQuoted(std::string& out, std::string_view text);

// What the page's controls look like in its printed lines, by row.
struct PrintedControls {
  std::function<std::string(int row)> button;  // a quoted caption, or "picture N"
  std::function<int(int row)> editLength;
};

std::string ItemLine(const display::DisplayItem& item, const PrintedControls& controls);

}  // namespace qf::drive
