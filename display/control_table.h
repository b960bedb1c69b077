#pragma once
// A fixed table of page controls: one record and one window per row, rows filled from 0.
#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace qf::display {

template <typename Record, int Capacity>
class ControlTable {
public:
  static constexpr int kCapacity = Capacity;

  int count() const { return count_; }
  bool full() const { return count_ >= Capacity; }

  // Rows outside 0..count-1 give null.
  Record* Row(int row) { return InUse(row) ? &records_[size_t(row)] : nullptr; }
  const Record* Row(int row) const { return InUse(row) ? &records_[size_t(row)] : nullptr; }
  platform::ControlHandle Window(int row) const { return InUse(row) ? windows_[size_t(row)] : platform::ControlHandle{}; }
  void SetWindow(int row, platform::ControlHandle window) {
    if (InUse(row)) windows_[size_t(row)] = window;
  }

  // Takes the next row, emptied; -1 when the table is full.
  int AddRow() {
    if (full()) return -1;
    records_[size_t(count_)] = Record{};
    windows_[size_t(count_)] = {};
    return count_++;
  }
  void Clear() { count_ = 0; }

private:
  bool InUse(int row) const { return row >= 0 && row < count_; }

  std::array<Record, size_t(Capacity)> records_{};
  std::array<platform::ControlHandle, size_t(Capacity)> windows_{};
  int16_t count_ = 0;
};

}  // namespace qf::display
