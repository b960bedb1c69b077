/*
 * ConstBytes wraps a span and reads fixed-width integers, floats and NUL-terminated texts from it.
 * Each read first asks Contains. MutableBytes adds setters over a writable view of the same bytes,
 * so reads and writes obey one bounds rule.
 */
#pragma once
// Bounds-checked little-endian access to bytes that come from outside the program
// (the book image, the state file). A read outside the span yields 0, a write is dropped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace qf::book {

class ConstBytes {
public:
  ConstBytes() = default;
  explicit ConstBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  const uint8_t* data() const { return bytes_.data(); }
  // Checking offset first and then comparing length with size minus offset means offset + length
  // is never computed, so it cannot wrap. With size 10, Contains(8, 2) and Contains(10, 0) hold,
  // while Contains(8, 3) and Contains(11, 0) fail.
  bool Contains(size_t offset, size_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }

  uint8_t U8(size_t at) const { return Contains(at, 1) ? bytes_[at] : 0; }
  // The low byte comes first: bytes 0x34 then 0x12 give 0x1234.
  uint16_t U16(size_t at) const { return Contains(at, 2) ? uint16_t(bytes_[at] | bytes_[at + 1] << 8) : 0; }
  int16_t I16(size_t at) const { return int16_t(U16(at)); }
  uint32_t U32(size_t at) const {
    if (!Contains(at, 4)) return 0;
    return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
           uint32_t(bytes_[at + 3]) << 24;
  }
  int32_t I32(size_t at) const { return int32_t(U32(at)); }
  float F32(size_t at) const {
    uint32_t bits = U32(at);
    float value;
    // memcpy reinterprets the four bytes as the float whose bits they are, without breaking
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // The NUL-terminated text at `at`; a text that runs off the end stops there.
  std::string_view Text(size_t at) const {
    if (at >= bytes_.size()) return {};
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + at);
    // memchr searches only the bytes that remain, so a text with no NUL ends at the span's end
    // instead of reading past it.
    const void* nul = std::memchr(start, 0, bytes_.size() - at);
    size_t length = nul ? size_t(static_cast<const char*>(nul) - start) : bytes_.size() - at;
    return {start, length};
  }

private:
  std::span<const uint8_t> bytes_;
};

class MutableBytes : public ConstBytes {
public:
  MutableBytes() = default;
  // Both views name the same bytes: reads go through the base class, and writes go through
  // mutable_.
  explicit MutableBytes(std::span<uint8_t> bytes) : ConstBytes(bytes), mutable_(bytes) {}

  void SetU8(size_t at, uint8_t v) {
    if (Contains(at, 1)) mutable_[at] = v;
  }
  void SetU16(size_t at, uint16_t v) {
    if (!Contains(at, 2)) return;
    mutable_[at] = uint8_t(v);
    mutable_[at + 1] = uint8_t(v >> 8);
  }
  void SetI16(size_t at, int16_t v) { SetU16(at, uint16_t(v)); }
  void SetU32(size_t at, uint32_t v) {
    if (!Contains(at, 4)) return;
    // Writes the low byte first, the order in which U32 reads it back.
    for (int i = 0; i < 4; ++i) mutable_[at + i] = uint8_t(v >> (8 * i));
  }
  void SetI32(size_t at, int32_t v) { SetU32(at, uint32_t(v)); }
  void SetF32(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    SetU32(at, bits);
  }

private:
  std::span<uint8_t> mutable_;
};

}  // namespace qf::book
