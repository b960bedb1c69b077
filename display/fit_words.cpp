#include "display/fit_words.h"

#include "book/byte_scan.h"

namespace qf::display {

// Measures the prefix that ends after each blank, in order, until one is too wide; a
// text that runs out without a blank at its end is measured whole as well.
Fit FitWords(platform::Canvas& canvas, std::string_view text, int available, platform::PageFont font) {
  canvas.SelectFont(font);
  Fit fit;
  const size_t length = text.size();
  for (size_t blank = book::FindByte(text, 0, ' '); blank < length; blank = book::FindByte(text, blank + 1, ' ')) {
    const size_t i = blank + 1;
    const platform::Size prefix = canvas.TextExtent(text.substr(0, i));
    if (prefix.width >= available) {
      // A too-wide prefix that is the whole text is measured once more, as the whole.
      if (i == length && size_t(fit.count) < length) canvas.TextExtent(text);
      return fit;
    }
    fit = {int(i), prefix};
  }
  if (size_t(fit.count) < length) {
    const platform::Size whole = canvas.TextExtent(text);
    if (whole.width < available) fit = {int(length), whole};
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
