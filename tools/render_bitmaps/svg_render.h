#pragma once
// One SVG source drawn into an image of an exact pixel size.
#include <QImage>
#include <QSize>
#include <QString>

namespace qf::tools {

// Renders the SVG at `path` antialiased onto white (or onto transparency when `clear`),
// filling exactly `size`. The source's view box must have the same proportions as `size`,
// so that nothing is stretched. On failure returns a null image and says why in *error.
QImage RenderSvg(const QString& path, QSize size, bool clear, QString* error);

}  // namespace qf::tools
