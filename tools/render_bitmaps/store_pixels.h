#pragma once
// The rendered PNGs as stored pixels (resources/pixel_header.h): each decoded as the
// reader would decode it and written as it came out of the decoder, premultiplied where
// it has an alpha channel.
#include <QString>
#include <QStringList>

namespace qf::tools {

// Writes OUT_FOLDER/<name>.px for each PNG_FOLDER/<name>.png; false with `error` on the
// first that cannot be read, is not 32 bits a pixel, or cannot be written.
bool StorePixels(const QString& pngFolder, const QString& outFolder, const QStringList& pngNames, QString* error);

}  // namespace qf::tools
