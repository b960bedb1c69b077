#pragma once
// The 5,120-byte memory image of the state file: reading position, variables' value
// bytes, the sound setting and the restart points.
#include <array>
#include <cstdint>
#include <span>

#include "book/bytes.h"

namespace qf::book {

class StateBlock {
public:
  static constexpr int kSize = 5120;
  static constexpr int kParagraph = 0;          // int16 paragraph number
  static constexpr int kSoundOn = 2;            // uint8
  static constexpr int kMarker = 28;            // uint32
  static constexpr uint32_t kMarkerValue = 195;
  static constexpr int kVariableSlots = 32;     // 20 bytes a slot; value bytes at +6, +7
  static constexpr int kSlotSize = 20;
  static constexpr int kRestartValues = 3012;   // 298 bytes a point
  static constexpr int kRestartFlags = 5098;
  static constexpr int kRestartParagraphs = 5106;  // int16 paragraph references

  std::span<uint8_t> bytes() { return bytes_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  MutableBytes view() { return MutableBytes(bytes_); }
  ConstBytes view() const { return ConstBytes(bytes_); }

  bool soundOn() const { return bytes_[kSoundOn] != 0; }
  void SetSoundOn(bool on) { bytes_[kSoundOn] = on ? 1 : 0; }

private:
  std::array<uint8_t, kSize> bytes_{};
};

}  // namespace qf::book
