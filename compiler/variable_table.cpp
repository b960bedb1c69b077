/*
 * Reads variables.txt into one VariableSpec per variable number. ReadVariables checks each
 * record's number for duplicates, the table bound and consecutive order. ReadVariable then splits
 * the rest of the line into values, up to the first min= or describe= token, and options from
 * there. ReadKind, ReadOptions and ReadValues fill the spec, and ReadValues picks its reader by
 * kind. The result is indexed by variable number, and a broken line leaves a default spec in its
 * place.
 */
#include "compiler/variable_table.h"

#include <map>
#include <string>

#include "book/image_layout.h"
#include "book/variables.h"
#include "compiler/table_lines.h"

namespace qf::compiler {
namespace {

using book::VarNumber;
using book::VarPicture;
using book::VarText;

// Carries a record's file, line and first column, so every error on that line is reported at the
// record's start.
struct Where {
  std::string_view file;
  int line;
  Diagnostics& diagnostics;
  int column = 1;  // the record's first token
  void Error(const std::string& message) const { diagnostics.Error(file, {line, column}, message); }
};

bool IsOption(const Token& t) {
  // rfind(x, 0) == 0 tests that the text starts with x.
  return !t.quoted && (t.text.rfind("min=", 0) == 0 || t.text.rfind("describe=", 0) == 0);
}

bool ReadTextValues(const std::vector<Token>& values, VariableSpec& v, const Where& at) {
  for (const Token& t : values) {
    if (!t.quoted) {
      at.Error("a text variable takes texts in double quotes, not '" + Shown(t.text) + "'");
      return false;
    }
    v.texts.push_back(t.text);
  }
  // For a text or picture variable, valueCount is the number of values given; ReadValues has
  // already capped it at kMaxTextValues.
  v.valueCount = int16_t(v.texts.size());
  return true;
}

bool ReadPictureValues(const std::vector<Token>& values, VariableSpec& v, const Where& at) {
  for (const Token& t : values) {
    if (t.quoted) {
      at.Error("a picture variable takes picture numbers, not the text \"" + Shown(t.text) + "\"");
      return false;
    }
    auto p = ParseInteger(t, 0, INT16_MAX, "a picture number", at.file, at.line, at.diagnostics);
    if (!p) return false;
    v.pictures.push_back(int16_t(*p));
  }
  v.valueCount = int16_t(v.pictures.size());
  return true;
}

bool ReadNumberCount(const std::vector<Token>& values, VariableSpec& v, const Where& at) {
  // A quoted count fails here, with a message about the count.
  if (values.size() != 1 || values[0].quoted) {
    at.Error("a number variable takes exactly one value count, found " +
             std::to_string(values.size()) + " values");
    return false;
  }
  auto count = ParseInteger(values[0], 1, INT16_MAX, "the value count", at.file, at.line,
                            at.diagnostics);
  if (count) v.valueCount = int16_t(*count);
  return count.has_value();
}

bool ReadValues(const std::string& kind, const std::vector<Token>& values, VariableSpec& v,
                const Where& at) {
  if (values.empty()) {
    at.Error("the " + kind + " variable has no values");
    return false;
  }
  // A number variable is exempt, since its one value is a count that may reach INT16_MAX.
  if (kind != "number" && values.size() > size_t(kMaxTextValues)) {
    at.Error("a " + kind + " variable has at most " + std::to_string(kMaxTextValues) +
             " values, a value index being one byte; found " + std::to_string(values.size()));
    return false;
  }
  if (kind == "text") return ReadTextValues(values, v, at);
  if (kind == "picture") return ReadPictureValues(values, v, at);
  return ReadNumberCount(values, v, at);
}

bool ReadOptions(const std::vector<Token>& options, VariableSpec& v, const Where& at) {
  bool ok = true;
  for (const Token& t : options) {
    if (!IsOption(t)) {
      at.Error("only min= and describe= may follow min= or describe=, not '" + Shown(t.text) + "'");
      return false;
    }
    // IsOption has passed, so the first letter tells min= from describe=.
    bool isMin = t.text[0] == 'm';
    size_t equals = t.text.find('=');
    // The value's column points just past the '=': for min=5 at column 7, equals is 3 and the
    // value starts at column 11.
    Token value{false, t.text.substr(equals + 1), t.column + int(equals) + 1};
    // describe takes a paragraph reference, one below the page it names, hence the range 0 to
    // kParagraphCount - 1.
    auto n = isMin ? ParseInteger(value, INT16_MIN, INT16_MAX, "min", at.file, at.line,
                                  at.diagnostics)
                   : ParseInteger(value, 0, book::layout::kParagraphCount - 1,
                                  "describe (a paragraph reference)", at.file, at.line,
                                  at.diagnostics);
    // Reading goes on after a bad option, so every bad value on the line is reported.
    if (!n) ok = false;
    else if (isMin) v.minimum = int16_t(*n);
    else v.descriptionRef = int16_t(*n);
  }
  return ok;
}

bool ReadKind(const std::string& kind, VariableSpec& v, const Where& at) {
  if (kind == "text") v.kind = VarText;
  else if (kind == "number") v.kind = VarNumber;
  else if (kind == "picture") v.kind = VarPicture;
  else {
    at.Error("unknown variable kind '" + Shown(kind) + "' (text, number or picture)");
    return false;
  }
  return true;
}

// The variable a line defines, or nothing when the line is broken (reported).
std::optional<VariableSpec> ReadVariable(const TableLine& line, int number, const Where& at) {
  const auto& t = line.tokens;
  if (t.size() < 3 || t[1].quoted || !t[2].quoted) {
    at.Error("expected '<number> <kind> \"<name>\" <values>'");
    return std::nullopt;
  }
  VariableSpec v;
  v.line = line.line;
  v.name = t[2].text;
  // describe= defaults to 10 plus the variable number, so variable 3 refers to 13 unless describe=
  // gives another reference.
  v.descriptionRef = int16_t(10 + number);
  if (!ReadKind(t[1].text, v, at)) return std::nullopt;
  auto firstOption = t.begin() + 3;
  while (firstOption != t.end() && !IsOption(*firstOption)) ++firstOption;
  std::vector<Token> values(t.begin() + 3, firstOption), options(firstOption, t.end());
  // Options are read first, but min is checked against valueCount only below, after ReadValues has
  // set it.
  if (!ReadOptions(options, v, at) || !ReadValues(t[1].text, values, v, at)) return std::nullopt;
  // Every assignment stores at least the floor, and a text or picture variable's value
  // indexes its values: a floor outside them would name no value at all.
  if (v.kind != VarNumber && (v.minimum < 0 || v.minimum >= v.valueCount)) {
    at.Error("min=" + std::to_string(v.minimum) + " lies outside the " + std::to_string(v.valueCount) +
             " values of the " + t[1].text + " variable: its floor must be from 0 to " +
             std::to_string(v.valueCount - 1));
    return std::nullopt;
  }
  return v;
}

}  // namespace

std::vector<VariableSpec> ReadVariables(std::string_view file, std::string_view contents,
                                        Diagnostics& diagnostics) {
  std::vector<VariableSpec> variables;
  std::map<int64_t, int> definedOn;  // variable number -> line
  int64_t next = 0;
  for (const TableLine& line : ReadTableLines(file, contents, diagnostics)) {
    // Errors before ReadVariable point at the record's first token.
    Where at{file, line.line, diagnostics, line.tokens[0].column};
    auto n = ParseInteger(line.tokens[0], 0, INT32_MAX, "the variable number", file, line.line,
                          diagnostics);
    if (!n) continue;
    if (auto first = definedOn.find(*n); first != definedOn.end()) {
      at.Error("variable " + std::to_string(*n) + " is already defined on line " +
               std::to_string(first->second));
      continue;
    }
    // The duplicate check comes first, so a repeated out-of-range number is reported as a
    // duplicate only.
    if (*n >= book::layout::kMaxVariables) {
      at.Error("variable " + std::to_string(*n) + " is beyond the table: at most " +
               std::to_string(book::layout::kMaxVariables) + " variables, numbered 0 to " +
               std::to_string(book::layout::kMaxVariables - 1));
      continue;
    }
    definedOn[*n] = line.line;
    // A gap is reported but reading goes on, and next follows the number found. For 0, 2, 3 only
    // the missing 1 is reported.
    if (*n != next)
      at.Error("variables are numbered consecutively from 0: expected " + std::to_string(next) +
               ", found " + std::to_string(*n));
    next = *n + 1;
    // A broken line still holds its number's place, so that later checks count right.
    if (size_t(*n) >= variables.size()) variables.resize(size_t(*n) + 1);
    // When ReadVariable fails, the default-constructed spec stays at this index.
    if (auto v = ReadVariable(line, int(*n), at)) variables[size_t(*n)] = std::move(*v);
  }
  return variables;
}

}  // namespace qf::compiler
