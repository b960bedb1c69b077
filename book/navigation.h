#pragma once
// How the book data asks the shell to move to another paragraph.
#include <cstdint>

namespace qf::book {

enum class GotoMode { Follow = 0, Story = 1, Aside = 2 };

class Navigator {
public:
  virtual ~Navigator() = default;
  virtual void GoToParagraph(int16_t paragraph, GotoMode mode) = 0;
};

}  // namespace qf::book
