#pragma once
// Where the engine sends the messages of a limit reached while a page is built: the
// window system shows each in a modal box, and building goes on when it is closed.
#include <cstdio>
#include <string_view>

namespace qf::book {

class Reporter {
public:
  virtual ~Reporter() = default;
  virtual void Report(std::string_view message) = 0;

  // Reports a message with one "%d" filled in, without allocating.
  void ReportNumber(const char* format, int number) {
    char text[96];
    int n = std::snprintf(text, sizeof text, format, number);
    Report(std::string_view(text, n < 0 ? 0 : size_t(n) < sizeof text ? size_t(n) : sizeof text - 1));
  }
};

}  // namespace qf::book
