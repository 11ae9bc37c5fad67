/*
 * Replaces the global operator new and delete so that one atomic tally follows the bytes they have
 * out. The new forms go through take or takeAligned, the delete forms through give, and heapInUse
 * reads the tally. Blocks from direct malloc calls are not counted.
 */
#include "bench/heap_count.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The tally of the process's operator new, which is global by nature.
std::atomic<long long> liveBytes{0};

void* counted(void* p) {
  // Counts the block's usable size, which can exceed the request, so give can subtract the same
  // figure without a stored header. Relaxed order is enough, since the tally guards no other data.
  if (p) liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

// malloc(0) may return null, which orThrow would take for exhausted memory, so zero bytes become
// one.
void* take(std::size_t n) { return counted(std::malloc(n ? n : 1)); }

void* takeAligned(std::size_t n, std::align_val_t align) {
  void* p = nullptr;
  // posix_memalign refuses alignments below a pointer's size: with 8-byte pointers, 4 is raised to
  // 8.
  const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
  return posix_memalign(&p, a, n ? n : 1) == 0 ? counted(p) : nullptr;
}

// Separates the throwing forms from the nothrow ones, which hand the null back.
void* orThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

void give(void* p) noexcept {
  if (!p) return;
  // The size has to be read before free, while the block is still valid.
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

long long bench::heapInUse() { return liveBytes.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return orThrow(take(n)); }
void* operator new[](std::size_t n) { return orThrow(take(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return take(n); }
void* operator new(std::size_t n, std::align_val_t a) { return orThrow(takeAligned(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return orThrow(takeAligned(n, a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return takeAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return takeAligned(n, a); }

void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
// The size passed in is ignored, because the tally holds usable sizes.
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
// free also takes posix_memalign blocks, so the aligned forms need no path of their own.
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }
