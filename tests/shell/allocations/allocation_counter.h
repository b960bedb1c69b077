#pragma once
// Counts the heap allocations this program makes through operator new (every form of it
// is replaced in allocation_counter.cpp), but only inside a CountedRegion and outside
// any UncountedScope within it.
#include <cstddef>

namespace qf::test {

class CountedRegion {
public:
  CountedRegion();
  ~CountedRegion();
  CountedRegion(const CountedRegion&) = delete;
  CountedRegion& operator=(const CountedRegion&) = delete;
  long allocations() const;
  // Size of the first allocation counted; 0 when there was none.
  size_t firstSize() const;
};

// Work that is not the code under test, e.g. a test double recording what it was asked.
class UncountedScope {
public:
  UncountedScope();
  ~UncountedScope();
  UncountedScope(const UncountedScope&) = delete;
  UncountedScope& operator=(const UncountedScope&) = delete;

private:
  bool was_;
};

}  // namespace qf::test
