#pragma once
// A book compiled in memory together with its raw file, for tests that look at bytes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "book/book.h"
#include "book/bytes.h"
#include "book/image_layout.h"
#include "compiler/compiler.h"

namespace qf::test {

struct CompiledBook {
  compiler::CompileResult result;
  std::unique_ptr<book::Book> book;

  uint32_t Preamble(int field) const { return book::ConstBytes(result.file).U32(size_t(field) * 4); }
  book::ConstBytes image() const { return book->image(); }
  std::string_view TextAt(size_t referenceOffset) const { return book->Text(image().U32(referenceOffset)); }
};

inline std::string JoinedErrors(const compiler::CompileResult& result) {
  std::string all;
  for (const std::string& e : result.errors) all += "\n  " + e;
  return all;
}

// Compiles and loads; a compile or load failure fails the test and leaves `book` null.
// These books show how the image is laid out, so their markup is not checked as a page.
inline CompiledBook CompileAndLoad(std::map<std::string, std::string> files) {
  CompiledBook compiled{compiler::CompileBook({std::move(files)}, {.checkMarkup = false}), nullptr};
  EXPECT_TRUE(compiled.result.ok()) << JoinedErrors(compiled.result);
  std::string why;
  if (compiled.result.ok()) compiled.book = book::Book::FromFile(compiled.result.file, &why);
  EXPECT_TRUE(compiled.result.ok() == (compiled.book != nullptr)) << why;
  return compiled;
}

}  // namespace qf::test
