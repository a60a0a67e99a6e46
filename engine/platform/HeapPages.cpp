#include "engine/platform/HeapPages.h"

#include <cstdint>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define PF_HEAP_PAGES 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace engine {

#if PF_HEAP_PAGES

namespace {

constexpr uintptr_t kHeapHugePage = uintptr_t(2) << 20;
constexpr size_t kHeapProbeBytes = 64 << 10;

// The block that holds the heap's start below the 2 MB boundary: never freed (freed, the heap's
// next requests would go back to the small pages under the boundary), and never touched past its
// first bytes, so it costs address space only. Volatile so the compiler keeps the requests.
void* volatile s_below = nullptr;
void* volatile s_grow = nullptr;
bool s_prepared = false;

}  // namespace

bool HeapPages::Prepare(size_t megabytes) {
  if (s_prepared) {
    return false;
  }
  s_prepared = true;
  megabytes = megabytes < 2 ? 2 : megabytes;
  const size_t bytes = megabytes << 20;
  // Large requests from the heap, not from maps of their own, while the heap is set up; and a top
  // of the heap that stays (handed back, the kernel forgets the advice).
  const int limit = static_cast<int>(bytes + 2 * kHeapHugePage);
  if (mallopt(M_MMAP_THRESHOLD, limit) == 0 || mallopt(M_TRIM_THRESHOLD, limit) == 0) {
    return false;
  }
  // A probe larger than any freed block at start-up comes from the top of the heap; freed, it
  // joins the top again, so the next request starts at the same address.
  // Afterwards requests below the prepared size come from the heap too. Setting any of these
  // stops the C library from raising its threshold for mapping blocks of their own as large
  // blocks are freed (from 128 KB up); this is about where a long run's threshold would end up,
  // and it keeps blocks freed and asked for again every frame from being mapped and faulted in
  // each time.
  const auto settle = [bytes] { mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)); };
  void* probe = std::malloc(kHeapProbeBytes);
  if (probe == nullptr) {
    settle();
    return false;
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(probe);
  std::free(probe);
  const uintptr_t boundary = (start + kHeapHugePage - 1) & ~(kHeapHugePage - 1);
  // The C library puts a block's 16-byte header before it, rounding the block to 16 bytes: a
  // request of (boundary - start - 8) ends the block at the boundary's header.
  if (boundary - start > 64) {
    s_below = std::malloc(boundary - start - 8);
  }
  s_grow = std::malloc(bytes);
  const uintptr_t grown = reinterpret_cast<uintptr_t>(s_grow);
  const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0));
  bool advised = false;
  // Only when the heap did grow in place past the boundary (a heap that could not grow gets its
  // memory mapped elsewhere).
  if (s_grow != nullptr && grown >= boundary && grown < top) {
    const uintptr_t end = top & ~(kHeapHugePage - 1);
    advised =
        end > boundary && madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE) == 0;
  }
  std::free(s_grow);
  s_grow = nullptr;
  settle();
  return advised;
}

#else

bool HeapPages::Prepare(size_t) {
  return false;
}

#endif

}  // namespace engine
