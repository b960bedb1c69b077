/*
 * Collects compile errors and formats pieces of them. Error prefixes each message with its file
 * and line and caps how long the list can grow. Shown and Grouped prepare quoted source text and
 * large numbers for messages.
 */
#include "tools/bookc/diagnostics.h"

#include <cstdio>

namespace qf::bookc {

void Diagnostics::Error(std::string_view file, int line, std::string_view message) {
  if (stopped_) return;
  // Once 100 errors are stored, the next call adds one closing note and sets stopped_. The list
  // therefore ends at 101 entries, and every later error is dropped.
  if (errors_.size() == kMaxErrors) {
    errors_.push_back(std::string(file) + ":" + std::to_string(line) +
                      ": too many errors; stopping here");
    stopped_ = true;
    return;
  }
  errors_.push_back(std::string(file) + ":" + std::to_string(line) + ": " + std::string(message));
}

std::string Shown(std::string_view text) {
  constexpr size_t kMaxShown = 40;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (text.size() > kMaxShown) out += "...";
  return out;
}

std::string Grouped(long long number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that starts a group of three, counted from the right: 5568
    // gives "5,568", and 65535 gives "65,535".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}

}  // namespace qf::bookc
