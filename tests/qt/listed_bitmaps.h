#pragma once
// The artwork list as the build read it (resources/bitmaps.txt): what the tests expect
// of the rendered bitmaps and the icon, taken from the list rather than from the code
// under test.
#include <QFile>
#include <QList>
#include <QSize>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/bitmap_list.h"

namespace qf::test {

inline std::vector<resources::BitmapLine> ListedLines() {
  QFile file(QStringLiteral(QF_BITMAP_LIST_FILE));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << QF_BITMAP_LIST_FILE;
    return {};
  }
  const QByteArray text = file.readAll();
  std::string error;
  auto lines = resources::ParseBitmapList(std::string_view(text.data(), size_t(text.size())), &error);
  if (!lines) ADD_FAILURE() << error;
  return lines.value_or(std::vector<resources::BitmapLine>{});
}

// Every size the list gives the application icon, smallest first.
inline QList<QSize> ListedIconSizes() {
  QList<QSize> sizes;
  for (const resources::BitmapLine& line : ListedLines())
    if (line.ground == resources::Ground::Icon) sizes << QSize(line.width, line.height);
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  return sizes;
}

}  // namespace qf::test
