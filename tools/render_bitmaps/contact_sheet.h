#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "resources/bitmap_list.h"

namespace qf::tools {

// A review sheet of the rendered artwork: every bitmap of <pngFolder> at its real size on
// white, framed, labelled with its id, size and role, grouped by the list's sections.
// Fails when a rendered file is missing or not of its listed size.
QImage ContactSheet(const std::vector<resources::BitmapLine>& lines, const QString& pngFolder,
                    QString* error);

}  // namespace qf::tools
