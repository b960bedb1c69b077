// The compiler reads a command's arguments to check them, the reader reads them to run
// them: two readers of one syntax. One table of commands and reads runs through both,
// so that what the compiler accepts is what the reader does.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "compiler/argument_cursor.h"
#include "script/command_text.h"
#include "tests/support/recording_reporter.h"

namespace qf {
namespace {

enum class Read { OptionalBlank, Number, PastComma, Delimited };

// Where each read leaves the cursor and what it read, as one line per read.
std::vector<std::string> ThroughTheReader(const std::string& command, const std::vector<Read>& reads) {
  script::CommandText text;
  test::RecordingReporter reporter;
  text.Start();
  text.Append(command, reporter);
  std::vector<std::string> seen;
  for (Read read : reads) {
    std::string value;
    switch (read) {
      case Read::OptionalBlank: text.SkipOptionalBlank(); break;
      case Read::Number: value = std::to_string(text.ReadNumber()); break;
      case Read::PastComma: text.SkipPast(','); break;
      case Read::Delimited: {
        std::array<char, script::CommandText::kSize> out{};
        value = std::string(out.data(), size_t(text.ReadDelimited('"', out)));
        break;
      }
    }
    seen.push_back(std::to_string(text.cursor) + " " + value);
  }
  return seen;
}

std::vector<std::string> ThroughTheCompiler(const std::string& command, const std::vector<Read>& reads) {
  compiler::ArgumentCursor in(command);
  std::vector<std::string> seen;
  for (Read read : reads) {
    std::string value;
    switch (read) {
      case Read::OptionalBlank: in.SkipOptionalBlank(); break;
      case Read::Number: value = std::to_string(in.ReadNumber().value); break;
      case Read::PastComma: in.SkipPast(','); break;
      case Read::Delimited: value = std::string(in.ReadDelimited('"')); break;
    }
    // Past the end both readers stand one after the text: the terminator the reader sees.
    seen.push_back(std::to_string(std::min(in.cursor, command.size() + 1)) + " " + value);
  }
  return seen;
}

TEST(ArgumentReaders, TheCompilerReadsEveryCommandAsTheReaderRunsIt) {
  using enum Read;
  struct Case {
    const char* command;  // the letter first, as inside the angle brackets
    std::vector<Read> reads;
  };
  const Case cases[] = {
      {"l %12", {OptionalBlank, Number}},
      {"l12", {OptionalBlank, Number}},
      {"l  12", {OptionalBlank, Number}},
      {"R %3 -4", {OptionalBlank, PastComma, Number}},
      {"S 5,-12", {OptionalBlank, Number, PastComma, Number}},
      {"S 5,+-+7", {OptionalBlank, Number, PastComma, Number}},
      {"S --5", {OptionalBlank, Number}},
      {"S 5", {OptionalBlank, Number, PastComma, Number}},  // no comma: both run off the end
      {"S", {OptionalBlank, Number, PastComma, Number, Delimited}},
      {"M \"Go on\" 242", {OptionalBlank, PastComma, Delimited, Number}},
      {"M \"Go on\" 242", {OptionalBlank, Delimited, Delimited, Number}},
      {"M \"never closed", {OptionalBlank, Delimited, Delimited, Number}},
      {"Q 2147483647", {OptionalBlank, Number}},
      {"Q 12a34", {OptionalBlank, Number, Number}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThroughTheCompiler(c.command, c.reads), ThroughTheReader(c.command, c.reads)) << c.command;
}

// The one difference, on purpose: the compiler stops counting past a billion, so that a
// number no book means is reported rather than wrapped; both stop at the same place.
TEST(ArgumentReaders, ANumberPastABillionStopsBothReadersInOnePlace) {
  const std::string command = "Q 99999999999,1";
  compiler::ArgumentCursor in(command);
  in.SkipOptionalBlank();
  const compiler::ArgumentCursor::Number n = in.ReadNumber();
  script::CommandText text;
  test::RecordingReporter reporter;
  text.Start();
  text.Append(command, reporter);
  text.SkipOptionalBlank();
  text.ReadNumber();
  EXPECT_EQ(int(in.cursor), text.cursor);
  EXPECT_GE(n.value, 1000000000);
}

}  // namespace
}  // namespace qf
