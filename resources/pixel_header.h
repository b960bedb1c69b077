#pragma once
// A bitmap stored as the pixels its PNG decodes to, so that showing it costs no decode:
// this header, then the image's rows as the decoder left them (premultiplied, where they
// have an alpha channel, as any pixmap made of them would be), 32 bits a pixel with no
// padding. Written by the artwork renderer, read in place by the reader.
#include <cstdint>

namespace qf::resources {

struct PixelHeader {
  static constexpr uint32_t kMagic = 0x58504651;  // "QFPX", little-endian
  uint32_t magic = kMagic;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = 0;  // a QImage::Format of 32 bits a pixel
};
static_assert(sizeof(PixelHeader) == 16);

}  // namespace qf::resources
