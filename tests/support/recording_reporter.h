#pragma once
// Keeps every limit message a page build reports, in order.
#include <string>
#include <string_view>
#include <vector>

#include "book/reporter.h"

namespace qf::test {

class RecordingReporter : public book::Reporter {
public:
  void Report(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

}  // namespace qf::test
