#include "display/fit_words.h"

namespace qf::display {

Fit FitWords(platform::Canvas& canvas, std::string_view text, int available, platform::PageFont font) {
  canvas.SelectFont(font);
  Fit fit;
  const size_t length = text.size();
  for (size_t i = 1; i <= length; ++i) {
    bool stop = false;
    if (text[i - 1] == ' ') {
      const platform::Size prefix = canvas.TextExtent(text.substr(0, i));
      if (prefix.width < available) {
        fit = {int(i), prefix};
      } else {
        stop = true;
      }
    }
    if (i == length) {
      if (size_t(fit.count) < length) {
        const platform::Size whole = canvas.TextExtent(text);
        if (whole.width < available) fit = {int(length), whole};
      }
      break;
    }
    if (stop) break;
  }
  return fit;
}

Fit FitCharacters(platform::Canvas& canvas, std::string_view text, int available) {
  if (text.empty()) return {};
  size_t count = 1;
  while (count < text.size() && canvas.TextExtent(text.substr(0, count + 1)).width < available)
    ++count;
  // A blank at the end of a line shows nothing; keeping it here saves the next line
  // from starting with one.
  if (count < text.size() && text[count] == ' ') ++count;
  return {int(count), canvas.TextExtent(text.substr(0, count))};
}

}  // namespace qf::display
