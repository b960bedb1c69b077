// A condition alone: the bytes follow the letter O of an if command (cut to what a
// command holds) and are evaluated against the embedded book's variables. Where the
// text is a well-formed condition of modest depth, the result must be the one a plain
// left-to-right reading gives, without any limit message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "book/variables.h"
#include "fuzz/fuzz_support.h"
#include "script/conditions.h"

namespace {

using qf::book::Reading;

// The accepted language, read by recursive descent:
//   condition  = term { ("&" | "|") term }
//   term       = "!" term | "(" comparison ")" | "(" condition ")"
//   comparison = "%" v ("=" | "x" | "y") ("%" w | n) | "%" v "X" | "X" "%" v
// Blanks are skipped. Anything else, and anything deep enough to reach the stacks'
// limits, is not judged.
class PlainReading {
public:
  PlainReading(std::string_view text, const Reading& reading) : text_(text), reading_(reading) {}

  std::optional<int> Evaluate() {
    const std::optional<int> value = Condition(0);
    if (!value || Peek() != '\0') return std::nullopt;
    return value;
  }

private:
  static constexpr int kDeepest = 4;  // nesting that stays well inside 10 stack entries
  static constexpr int kMostNots = 2;

  char Peek() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // A number of at most four digits, so 16 bits hold it.
  std::optional<int> Number() {
    Peek();
    int value = 0, digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      if (++digits > 4) return std::nullopt;
      value = value * 10 + (text_[at_++] - '0');
    }
    return digits ? std::optional<int>(value) : std::nullopt;
  }
  std::optional<int> Variable() {
    if (!Take('%')) return std::nullopt;
    return Number();
  }
  static bool Truth(int value) { return uint8_t(value) != 0; }

  std::optional<int> Condition(int depth) {
    std::optional<int> value = Term(depth, 0);
    while (value && (Peek() == '&' || Peek() == '|')) {
      const char op = text_[at_++];
      const std::optional<int> right = Term(depth, 0);
      if (!right) return std::nullopt;
      value = op == '&' ? Truth(*value) && Truth(*right) : Truth(*value) || Truth(*right);
    }
    return value;
  }

  std::optional<int> Term(int depth, int nots) {
    if (Take('!')) {
      if (nots == kMostNots) return std::nullopt;
      const std::optional<int> inner = Term(depth, nots + 1);
      if (!inner) return std::nullopt;
      return *inner == 0 ? 1 : 0;
    }
    if (!Take('(') || depth == kDeepest) return std::nullopt;
    const char next = Peek();
    const std::optional<int> value = next == '%' || next == 'X' ? Comparison() : Condition(depth + 1);
    if (!value || !Take(')')) return std::nullopt;
    return value;
  }

  std::optional<int> Comparison() {
    if (Take('X')) {
      const std::optional<int> v = Variable();
      return v ? std::optional<int>(qf::book::PossessedByte(reading_, *v)) : std::nullopt;
    }
    const std::optional<int> v = Variable();
    if (!v) return std::nullopt;
    if (Take('X')) return qf::book::PossessedByte(reading_, *v);
    const char op = Peek();
    if (op != '=' && op != 'x' && op != 'y') return std::nullopt;
    ++at_;
    std::optional<int> right;
    if (Peek() == '%') {
      const std::optional<int> w = Variable();
      if (w) right = qf::book::VariableValue(reading_, *w);
    } else {
      right = Number();
    }
    if (!right) return std::nullopt;
    const int left = qf::book::VariableValue(reading_, *v);
    return op == '=' ? left == *right : op == 'x' ? left > *right : left < *right;
  }

  std::string_view text_;
  const Reading& reading_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qf::book::Book& book = qf::fuzz::EmbeddedBook();
  // Conditions only read variables: one reading serves every input.
  static Reading& reading = *[&book] {
    static Reading values(book);
    qf::fuzz::GiveEveryVariableAValue(values);
    return &values;
  }();
  qf::fuzz::CountingReporter reporter;
  qf::script::CommandText command;
  command.Start();
  command.Append('O', reporter);
  // What fits in a command; the limit message is the scanner's business.
  const size_t length = std::min(size, size_t(qf::script::CommandText::kSize - 2));
  const std::string_view condition(reinterpret_cast<const char*>(data), length);
  for (char c : condition) command.Append(c, reporter);

  qf::script::ConditionEvaluator evaluator(reading, reporter);
  const bool result = evaluator.Evaluate(command);

  // A NUL ends the command as the scanner would hand it over.
  const std::optional<int> expected =
      PlainReading(condition.substr(0, condition.find('\0')), reading).Evaluate();
  if (expected && (result != (uint8_t(*expected) != 0) || reporter.count != 0)) {
    std::fprintf(stderr, "condition \"%.*s\": engine %d, plain reading %d, %d messages (first: %s)\n",
                 int(condition.size()), condition.data(), int(result), *expected, reporter.count,
                 reporter.first.c_str());
    std::abort();
  }
  return 0;
}
