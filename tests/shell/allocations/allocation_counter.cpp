/*
 * Replaces every global operator new and delete: allocation goes to malloc or aligned_alloc, and
 * freeing always uses free. Each allocation is counted, but only while the file-level flag is on.
 * CountedRegion clears the count and turns the flag on for its lifetime. UncountedScope turns the
 * flag off and puts back the earlier setting when it ends, so it can sit inside a region. Only the
 * count and the size of the first counted allocation are kept.
 */
#include "tests/shell/allocations/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// One thread only: the page build runs on the user-interface thread.
bool counting = false;
long counted = 0;
size_t firstCounted = 0;

void Note(size_t size) {
  if (!counting) return;
  // The post-increment tests the old count, so only the first counted allocation records its size:
  // requests of 4 then 100 bytes leave counted at 2 and firstCounted at 4.
  if (counted++ == 0) firstCounted = size;
}

void* Allocate(size_t size) {
  Note(size);
  // A zero-byte request asks for one byte, since malloc(0) may return null and OrThrow would then
  // throw.
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
  Note(size);
  // With alignment 64, a size of 100 rounds to 128 and a size of 0 becomes 64.
  const size_t align = size_t(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align + (size == 0 ? align : 0));
}

// Throwing forms must report failure with std::bad_alloc; the nothrow forms pass null through
// instead.
void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace qf::test {

// Regions do not nest: an inner region's destructor turns counting off for the outer one as well.
CountedRegion::CountedRegion() {
  counted = 0;
  firstCounted = 0;
  counting = true;
}
CountedRegion::~CountedRegion() { counting = false; }
long CountedRegion::allocations() const { return counted; }
size_t CountedRegion::firstSize() const { return firstCounted; }

UncountedScope::UncountedScope() : was_(counting) { counting = false; }
UncountedScope::~UncountedScope() { counting = was_; }

}  // namespace qf::test

void* operator new(size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](size_t size) { return OrThrow(Allocate(size)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new[](size_t size, std::align_val_t a) { return OrThrow(AllocateAligned(size, a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, a);
}

// free matches both malloc and aligned_alloc, so sized and aligned deletes ignore their extra
// arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
