#include "app/storage/ProgramHeap.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace norvalle::programHeap {
namespace {

std::atomic<bool> isReserved{false};

// The size and alignment of a heap of a thread's arena, glibc's HEAP_MAX_SIZE.
constexpr std::uintptr_t threadHeapBytes = std::uintptr_t{64} << 20;

#ifdef __GLIBC__
// Linux 6.1's; older kernels refuse it, which leaves the pages as they are.
constexpr int collapseAdvice = 25;

// The arena's first writes took the first pages of its heap one by one, before the
// advice could make them one huge page: the rest of that range would follow page by
// page, some fifty times the cost of the one huge page in a virtual machine. A block
// reaching past the range makes it all writable; the range is then taken as one huge
// page, with what it holds.
void takeFirstHugePageWhole(std::uintptr_t heapStart) {
    constexpr std::size_t hugePageBytes = std::size_t{2} << 20;
    void* block = std::malloc(hugePageBytes);
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
    if (block != nullptr)
        ::madvise(reinterpret_cast<void*>(heapStart), hugePageBytes, collapseAdvice);
}
#endif

} // namespace

void reserve() {
#ifdef __GLIBC__
    if (isReserved.exchange(true))
        return;
    // Every growth of the main heap takes the reserve beyond what it needs, and the free
    // top is never given back below it, so that the advised range stays the heap's.
    ::mallopt(M_TOP_PAD, static_cast<int>(reservedBytes));
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reservedBytes));
    // Blocks up to 32 MB (the default's upper bound) come from the heap rather than from
    // mappings of their own, which would be taken page by page again each time.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // A block just past what the heap holds grows it by the reserve.
    void* block = std::malloc(std::size_t{1} << 20);
    if (block == nullptr)
        return;
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) & ~(pageSize - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    std::free(block);
    // Where huge pages are off or always on, the advice changes nothing.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void adviseOwnHeap() {
#ifdef __GLIBC__
    if (!isReserved.load() || sizeof(void*) != 8)
        return;
    // The block lies in the calling thread's arena, which its first allocation makes.
    void* block = std::malloc(64);
    // Kept from being folded away with its free.
    asm volatile("" : : "r"(block) : "memory");
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    // The threads' heaps are mapped above the program and its main heap; a block below
    // the main heap's end is in the main heap (or the layout is one this does not know).
    if (block == nullptr || address < reinterpret_cast<std::uintptr_t>(::sbrk(0)))
        return;
    // A thread's heap is one mapping of that size at an address aligned to it, made
    // writable in steps as the arena grows: the advice covers it all.
    const std::uintptr_t heapStart = address & ~(threadHeapBytes - 1);
    ::madvise(reinterpret_cast<void*>(heapStart), threadHeapBytes, MADV_HUGEPAGE);
    takeFirstHugePageWhole(heapStart);
#endif
}

bool takePagesAhead(std::size_t limit) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // Where the steps so far reach; read and written by the main thread only.
    static std::uintptr_t taken = 0;
    if (!isReserved.load())
        return false;
    constexpr std::uintptr_t step = std::uintptr_t{2} << 20;
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // The free top of the heap, which the next blocks are cut from.
    const std::uintptr_t top = end - ::mallinfo2().keepcost;
    const std::uintptr_t from = std::max(taken, (top + step - 1) & ~(step - 1));
    if (from + step > std::min(end, top + limit))
        return false;
    // Takes the pages as a write would, without changing what they hold.
    if (::madvise(reinterpret_cast<void*>(from), step, MADV_POPULATE_WRITE) != 0)
        return false;
    taken = from + step;
    return true;
#else
    (void)limit;
    return false;
#endif
}

void releaseFreedPages() {
#ifdef __GLIBC__
    ::malloc_trim(isReserved.load() ? reservedBytes : 0);
#endif
}

} // namespace norvalle::programHeap
