#include "shell/qt/device_pixels.h"

#include <QPaintEngine>
#include <QRegion>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qf::shell::qt {
namespace {

// The painter's image, where it may be written directly, and how the painter's
// coordinates move onto it. A widget's paint reaches here with the window's backing store
// image as the engine's device (Qt 6.4.2, raster, measured by
// tests/qt/toolkit_facts_test.cpp): were it not so, every paint would go through the engine.
struct Target {
  QImage* image = nullptr;
  QPoint shift;
  QRegion clip;  // in the image's pixels; empty: the whole image
};

bool Writable(QPainter& painter, Target& target) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1)
    return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  // A shared image would be copied by the write, away from the pixels the engine paints
  // on. (Qt copies an image being painted on rather than share it; checked all the same.)
  if (!image->isDetached() || image->depth() != 32 || image->devicePixelRatio() != 1) return false;
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QTransform& move = painter.deviceTransform();
  if (move.type() > QTransform::TxTranslate || move.dx() != std::floor(move.dx()) ||
      move.dy() != std::floor(move.dy()))
    return false;
  target.image = image;
  target.shift = QPoint(int(move.dx()), int(move.dy()));
  target.clip = engine->systemClip();
  return true;
}

// Calls `each` with every part of `area` (in the painter's coordinates) the paint may
// touch, in the image's pixels.
template <typename Each>
void ForEachPart(const Target& target, const QRect& area, Each each) {
  const QRect onImage = area.translated(target.shift) & target.image->rect();
  if (onImage.isEmpty()) return;
  if (target.clip.isEmpty()) {
    each(onImage);
    return;
  }
  for (const QRect& allowed : target.clip)
    if (const QRect part = onImage & allowed; !part.isEmpty()) each(part);
}

}  // namespace

void FlipColoursPlain(quint32* pixels, int count) {
  for (int x = 0; x < count; ++x) pixels[x] ^= 0x00FFFFFFu;
}

#if defined(__SSE2__)
// A title band is some twenty thousand pixels.
void FlipColoursSse2(quint32* pixels, int count) {
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    auto* four = reinterpret_cast<__m128i*>(pixels + x);
    _mm_storeu_si128(four, _mm_xor_si128(_mm_loadu_si128(four), colour));
  }
  FlipColoursPlain(pixels + x, count - x);
}
#endif

bool InvertInPlace(QPainter& painter, const QRect& area) {
  Target target;
  if (!Writable(painter, target)) return false;
  uchar* bits = target.image->bits();
  const qsizetype stride = target.image->bytesPerLine();
  ForEachPart(target, area, [&](const QRect& part) {
    for (int y = part.top(); y <= part.bottom(); ++y)
#if defined(__SSE2__)
      FlipColoursSse2(reinterpret_cast<quint32*>(bits + stride * y) + part.left(), part.width());
#else
      FlipColoursPlain(reinterpret_cast<quint32*>(bits + stride * y) + part.left(), part.width());
#endif
  });
  return true;
}

bool CopyInPlace(QPainter& painter, QPoint at, const QImage& picture) {
  if (picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != 1) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
      painter.compositionMode() != QPainter::CompositionMode_Source)
    return false;
  Target target;
  if (!Writable(painter, target) || target.image->format() != QImage::Format_RGB32) return false;
  uchar* bits = target.image->bits();
  const qsizetype stride = target.image->bytesPerLine();
  const QPoint from = at + target.shift;  // the picture's top left on the image
  ForEachPart(target, QRect(at, picture.size()), [&](const QRect& part) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const uchar* source = picture.constScanLine(y - from.y()) + (part.left() - from.x()) * 4;
      std::memcpy(bits + stride * y + part.left() * 4, source, size_t(part.width()) * 4);
    }
  });
  return true;
}

}  // namespace qf::shell::qt
