#pragma once
// The page and the variables as the headless driver prints them: one line per display
// item, then the messages shown since the last page. This format is an interface that
// scripts and tests read: keep it stable, extend it only by adding.
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "shell/reader.h"
#include "tools/drive/item_line.h"

namespace qf::drive {

// The header line and one line per item of the page on screen.
std::string PrintPage(const shell::Reader& reader, const platform::HeadlessPlatform& platform);
// Every variable: %N VALUE POSSESSED "NAME" PRINTED.
std::string PrintVariables(const shell::Reader& reader);

}  // namespace qf::drive
