#pragma once
// The process's memory for reading data files. The first opening of a large household file reads
// some 40 MB into fresh memory (the engine's page cache, a register's rows), and the program's
// windows and fonts before it some 10 MB more. Left to the defaults each 4 KB page of it costs the
// kernel a page fault (about 9,000 for the opening alone, a third of its time), and the C library
// hands large blocks back at once, so that the next query pays again.
#include <cstddef>
#include <cstdint>

namespace dao {

// Sets, once per process, the C library to keep large blocks on its heap, and reserves the heap's
// next kReservedHeapBytes as memory that the kernel may back with huge pages (2 MB a fault, where
// it does so on request; elsewhere nothing changes). Nothing is touched: the reserve costs address
// space only, and memory as it is used. Every connection calls it before its file opens; a program
// calls it first thing, so that its own start-up shares the reserve. Later calls do nothing.
void PrepareProcessMemory();

constexpr std::size_t kReservedHeapBytes = std::size_t(128) << 20;
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t(2) << 20;

// The whole huge pages inside [start, start + size): begin and end, equal when there are none.
struct HugePageSpan {
    std::uintptr_t begin = 0, end = 0;
};
HugePageSpan HugePagesWithin(std::uintptr_t start, std::size_t size);

} // namespace dao
