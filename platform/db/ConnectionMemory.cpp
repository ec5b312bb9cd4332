#include "platform/db/ConnectionMemory.h"

#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace dao {

HugePageSpan HugePagesWithin(std::uintptr_t start, std::size_t size) {
    const std::uintptr_t begin = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePageBytes - 1);
    return end > begin ? HugePageSpan{begin, end} : HugePageSpan{begin, begin};
}

namespace {

// Query recordsets hold whole registers (tens of megabytes for a large household), read anew by
// each query. Left to its defaults the C library maps each such block afresh and returns it at
// once, so every query pays for zeroed pages again, and the first queries of a process most (the
// threshold only rises after a block has gone back). Kept on the heap, the memory of one query
// serves the next.
void keepLargeBlocksOnTheHeap() {
    // A C library that refuses so high a threshold takes its own largest.
    if (mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024) == 0)
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

// The heap grows by the reserve (one block below the mapping threshold comes from the heap's top)
// and keeps it when the block goes back (below the trim threshold), so the allocations that follow
// are carved from it; the advice asks the kernel for huge pages where they fault in. A sanitizer's
// allocator is not the C library's heap: there the reserve would only fill its quarantine.
void reserveHugePageHeap() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    void* block = std::malloc(kReservedHeapBytes);
    if (!block)
        return;
    const HugePageSpan span = HugePagesWithin(reinterpret_cast<std::uintptr_t>(block), kReservedHeapBytes);
    if (span.end > span.begin)
        madvise(reinterpret_cast<void*>(span.begin), span.end - span.begin, MADV_HUGEPAGE);
    std::free(block);
#endif
}

} // namespace

void PrepareProcessMemory() {
    static const bool done = [] {
        keepLargeBlocksOnTheHeap();
        reserveHugePageHeap();
        return true;
    }();
    (void)done;
}

} // namespace dao
