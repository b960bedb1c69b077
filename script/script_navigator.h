#pragma once
// What the script asks of navigation: besides going to a paragraph, the commands set
// the targets of the toolbar's Next and Prev buttons for the page being built.
#include <cstdint>

#include "book/navigation.h"

namespace qf::script {

class ScriptNavigator : public book::Navigator {
public:
  // Paragraph references (the paragraph number minus one), as the markup writes them.
  virtual void SetNextParagraph(int16_t reference) = 0;
  virtual void SetPrevParagraph(int16_t reference) = 0;
};

}  // namespace qf::script
