#pragma once
// The rendered artwork as the Qt reader uses it: bitmaps by resource id and the
// application icon, both compiled into the program.
#include <QIcon>
#include <QImage>
#include <QString>

namespace qf::shell::qt {

// Bitmap resource `resourceId` at its natural size; a null image when the program carries
// no such bitmap. Read in place from the program's stored pixels where it has them in the
// decoder's own form (no decode, no copy), else decoded anew at each call: keep the
// result if it is drawn often.
QImage LoadBitmap(int resourceId);

// The rendering `name` ("1708", "1107@2x", "420_48") as the pixels its PNG decodes to,
// premultiplied where they have an alpha channel, over the program's own read-only
// bytes; a null image when the program carries none. A pixmap made from one shares them.
QImage StoredPixels(const QString& name);

// The same bitmap for a screen of `ratio` device pixels to the logical pixel: above 1 the
// rendering at twice the size, marked with a device pixel ratio of 2 so that it covers the
// same logical pixels; otherwise LoadBitmap's.
QImage LoadBitmap(int resourceId, qreal ratio);

// Where the bitmap's rendering for `ratio` lies among the program's resources; empty for
// a negative id. The file may not exist: check the catalog first.
QString BitmapFile(int resourceId, qreal ratio = 1);

// The application icon (resource 420) in every size it was rendered at, each read only
// when asked for.
QIcon ApplicationIcon();

}  // namespace qf::shell::qt
