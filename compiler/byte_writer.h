/*
 * Appends little-endian integers and floats to a vector the caller owns, shifting bytes out one by
 * one so the order does not depend on the host. PaddedTo4 and PadTo4 round lengths up to a
 * multiple of 4.
 */
#pragma once
// Appends little-endian numbers to a growing byte vector, whatever the host's byte order.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qf::compiler {

// Rounds up to a multiple of 4, for example 5 to 8 and 8 to 8. The result is cut to 32 bits.
inline uint32_t PaddedTo4(size_t size) { return uint32_t((size + 3) & ~size_t(3)); }

class ByteWriter {
public:
  // Holds only a reference, so the vector must outlive the writer.
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  uint32_t size() const { return uint32_t(out_.size()); }
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void I16(int16_t v) { U16(uint16_t(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  // The float goes out as its raw bit pattern, low byte first, with memcpy avoiding a type-punning
  // cast.
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Bytes(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Zeros(size_t count) { out_.insert(out_.end(), count, 0); }
  void PadTo4() { Zeros(PaddedTo4(out_.size()) - out_.size()); }

private:
  std::vector<uint8_t>& out_;
};

}  // namespace qf::compiler
