#pragma once
// The two plain operations a page paints by the hundred, an inverted band and an opaque
// picture copied at its natural size, written straight into the image the painter draws
// on: through the paint engine each costs a call's set-up and a generic span loop, more
// than its pixels. Only where the result is bit for bit the engine's own: a raster painter
// on an image of 32-bit pixels, moved by whole pixels, drawing opaquely, clipped by nothing
// but the paint's own region. Elsewhere each returns false and draws nothing: the caller
// draws through the painter.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace qf::shell::qt {

// The colour bits of `count` pixels flipped, alpha kept: the plain loop, or four at a time
// with SSE2. bench/qt/pixel_paths_bench.cpp times the two; InvertInPlace takes the faster.
void FlipColoursPlain(quint32* pixels, int count);
#if defined(__SSE2__)
void FlipColoursSse2(quint32* pixels, int count);
#endif

// Every pixel of `area` (in the painter's coordinates) inverted as
// QPainter::RasterOp_NotDestination inverts it: the colour bits flipped, alpha kept.
bool InvertInPlace(QPainter& painter, const QRect& area);

// `picture` with its top left at `at`, as drawImage copies an opaque picture of the
// device's own format.
bool CopyInPlace(QPainter& painter, QPoint at, const QImage& picture);

}  // namespace qf::shell::qt
