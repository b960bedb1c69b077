// Markup behaviour as data: every file of cases/ is a small book, a reading to start
// from, driver commands and the output the driver must give for them.
#include <gtest/gtest.h>

#include "book/reading.h"
#include "book/state.h"
#include "book/variables.h"
#include "tests/markup/markup_case.h"
#include "tests/support/fixture_book.h"
#include "tests/support/memory_state_file.h"
#include "tools/drive/drive_session.h"

namespace qf::test {
namespace {

// The state file a reading of the book leaves with those values: the run opens on it.
MemoryStateFile StartingState(const book::Book& book, const std::vector<std::pair<int, int>>& values) {
  MemoryStateFile file;
  if (values.empty()) return file;
  book::Reading reading(book);
  file.Open();
  for (const auto& [variable, value] : values) book::StoreVariableValue(reading, variable, value);
  book::SaveState(reading, file);
  file.writes = 0;
  return file;
}

class MarkupCases : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupCases, PrintWhatTheCaseExpects) {
  const MarkupCase& c = GetParam();
  ASSERT_EQ(c.problem, "");
  const std::unique_ptr<book::Book> book = CompileFixture(c.book);
  ASSERT_NE(book, nullptr) << c.file.string();
  MemoryStateFile file = StartingState(*book, c.values);
  drive::DriveSession session(*book, file);
  std::string out;
  ASSERT_TRUE(session.Open(out)) << out;
  for (const std::string& command : c.commands)
    if (!session.Run(command, out)) break;
  EXPECT_EQ(out, c.expected) << c.file.string();
  for (const std::string& fault : session.platform().faults) ADD_FAILURE() << c.file.string() << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Files, MarkupCases, testing::ValuesIn(ReadMarkupCases(QF_MARKUP_CASES)),
                         [](const testing::TestParamInfo<MarkupCase>& param) { return param.param.name; });

}  // namespace
}  // namespace qf::test
