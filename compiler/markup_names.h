#pragma once
// The named forms an author may write inside a command instead of raw numbers: %{Name}
// for the variable stored under Name, @N for paragraph N. Each becomes the raw form the
// reader reads (%17, N - 1) before the markup is cut into words, so a book written with
// names compiles to the same image as one written with numbers.
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/book_model.h"

namespace qf::compiler {

class MarkupNames {
public:
  // Keeps views of the variables' names: `variables` must outlive it.
  explicit MarkupNames(const std::vector<VariableSpec>& variables);

  int variableCount() const { return variableCount_; }

  // True when a named form starts at text[at]: "%{" or "@".
  static bool StartsNamedForm(std::string_view text, size_t at);

  struct Translation {
    std::string raw;    // what the reader reads; empty when the form is wrong
    size_t length = 0;  // source characters the form takes
    std::string error;  // empty when the form is right
  };
  // The named form that StartsNamedForm found at text[at]. `inCondition` when it stands
  // in the condition of O or o, where x, y and X after it are operators.
  Translation Translate(std::string_view text, size_t at, bool inCondition) const;

private:
  Translation Variable(std::string_view text, size_t at) const;
  static Translation Paragraph(std::string_view text, size_t at);
  static std::string GluedError(std::string_view text, size_t at, const Translation& t,
                                bool inCondition);

  int variableCount_;
  // (name, variable) sorted by name, then number: one list, since a compile of a small
  // book is dominated by building it.
  std::vector<std::pair<std::string_view, int>> numbers_;
};

}  // namespace qf::compiler
