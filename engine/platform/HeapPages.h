#pragma once

#include <cstddef>

namespace engine {

/// The process's heap on 2 MB pages. A short run such as the simulator touches a megabyte or more
/// of fresh heap, and every first touch of a 4 KB page is a page fault: a few microseconds each on
/// a virtual machine, which over a run adds up to as much as loading its content. Where the kernel
/// gives transparent huge pages on request (its "madvise" or "always" mode), the heap's growth is
/// moved to a 2 MB boundary and the next megabytes are marked for huge pages, so the whole heap of
/// a short run is one or two faults.
class HeapPages {
 public:
  /// Prepares the next `megabytes` (at least 2) of the heap. Call once, first thing in `main`,
  /// before any thread starts. Costs up to 2 MB of address space that is never touched, keeps
  /// the prepared heap from being handed back to the system, and serves requests below that size
  /// from the heap rather than from maps of their own. Returns true when the kernel took the
  /// request; false, changing nothing, under sanitizers or without the C library's allocator, and
  /// false after preparing the heap on ordinary pages when the kernel has no huge pages.
  static bool Prepare(size_t megabytes = 4);
};

}  // namespace engine
