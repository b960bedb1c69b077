#pragma once
// What the fuzz targets share: the embedded book, loaded once; a reporter that counts;
// a way to fail loudly.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/reading.h"
#include "book/reporter.h"
#include "book/variables.h"

namespace qf::fuzz {

inline const book::Book& EmbeddedBook() {
  static const std::unique_ptr<book::Book> book = [] {
    std::string why;
    auto loaded = book::Book::FromFile(book::EmbeddedBookFile(), &why);
    if (!loaded) {
      std::fprintf(stderr, "the embedded book does not load: %s\n", why.c_str());
      std::abort();
    }
    return loaded;
  }();
  return *book;
}

class CountingReporter : public book::Reporter {
public:
  void Report(std::string_view message) override {
    if (count++ == 0) first = std::string(message);
  }
  int count = 0;
  std::string first;
};

// Values of every kind and a mix of possession flags, the same for every input. Some
// text and picture variables hold an index past their values, as a damaged state file
// can leave them.
inline void GiveEveryVariableAValue(book::Reading& reading) {
  for (int v = 0; v < reading.book().variableCount(); ++v) {
    const int count = book::ValueCount(reading.book(), v);
    book::StoreVariableValue(reading, v, count > 0 ? (v * 7) % count : 0);
    if (v % 4 == 2 && book::Kind(reading.book(), v) != book::VarNumber) book::StoreVariableValue(reading, v, 250);
    if (v % 3 == 0) book::SetPossessed(reading, v, true);
  }
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "%s%s%.*s\n", what, detail.empty() ? "" : ": ", int(detail.size()), detail.data());
  std::abort();
}

}  // namespace qf::fuzz
