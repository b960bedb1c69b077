#pragma once
// The limit messages one page build has shown. A hostile page can raise the same message
// hundreds of times, each a modal box the reader must close: a build shows each distinct
// text once, in the order they first come, and at most kCapacity of them. Fixed storage,
// as nothing is allocated while a page is built.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace qf::shell {

class ShownMessages {
public:
  static constexpr int kCapacity = 32;  // a page holds far fewer distinct limits
  static constexpr size_t kKept = 127;  // every message of the engine is shorter

  void Clear() { count_ = 0; }

  // True the first time this build meets the text, which is then remembered; false for a
  // text already shown, and for every new one once kCapacity texts have been.
  bool FirstTime(std::string_view text) {
    const std::string_view kept = text.substr(0, kKept);
    for (int i = 0; i < count_; ++i) {
      const Entry& entry = entries_[size_t(i)];
      if (entry.length == text.size() && std::string_view(entry.text.data(), entry.kept) == kept) return false;
    }
    if (count_ == kCapacity) return false;
    Entry& entry = entries_[size_t(count_++)];
    entry.length = text.size();
    entry.kept = kept.size();
    std::copy(kept.begin(), kept.end(), entry.text.begin());
    return true;
  }

private:
  struct Entry {
    size_t length = 0;  // of the whole text; longer texts are told apart by it and their start
    size_t kept = 0;
    std::array<char, kKept> text{};
  };
  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
};

}  // namespace qf::shell
