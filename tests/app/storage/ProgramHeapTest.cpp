#include "app/storage/ProgramHeap.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace norvalle {
namespace {

// The flags /proc/self/smaps gives the mapping that holds address ("hg": advised for
// huge pages); empty where no mapping holds it.
std::string mappingFlagsAt(const void* address) {
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool holds = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            holds = begin <= where && where < end;
            continue;
        }
        if (holds && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

// Whether the kernel takes `advice` over an aligned 2 MiB range of a fresh mapping,
// whose first page is written first where `touched`.
bool takesAdvice(int advice, bool touched) {
    const std::size_t length = std::size_t{4} << 20;
    void* mapping =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    const std::size_t half = length / 2;
    const auto aligned = (reinterpret_cast<std::uintptr_t>(mapping) + half - 1) & ~(half - 1);
    if (touched)
        *reinterpret_cast<char*>(aligned) = 1;
    const bool takes = ::madvise(reinterpret_cast<void*>(aligned), half, advice) == 0;
    ::munmap(mapping, length);
    return takes;
}

bool offersHugePageAdvice() {
    return takesAdvice(MADV_HUGEPAGE, false);
}

// Each test runs in a process of its own, where the heap is reserved as the program does.
class ProgramHeap : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef __GLIBC__
        GTEST_SKIP() << "the heap is laid out only with glibc";
#endif
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "AddressSanitizer's allocator takes the place of glibc's";
#endif
        if (!offersHugePageAdvice())
            GTEST_SKIP() << "this kernel takes no huge page advice";
        programHeap::reserve();
    }
};

TEST_F(ProgramHeap, TheMainHeapIsAdvisedForHugePagesAndStaysSoAfterATrim) {
    // Blocks of several megabytes, which glibc would otherwise map one by one; each is
    // looked at by its last byte, past which the heap grew for it.
    const std::size_t firstSize = std::size_t{8} << 20;
    std::unique_ptr<char[]> first(new char[firstSize]);
    const char* firstEnd = first.get() + firstSize - 1;
    EXPECT_NE(mappingFlagsAt(firstEnd).find(" hg"), std::string::npos) << mappingFlagsAt(firstEnd);
    first.reset();
    programHeap::releaseFreedPages();
    const std::size_t laterSize = std::size_t{24} << 20;
    std::unique_ptr<char[]> later(new char[laterSize]);
    const char* laterEnd = later.get() + laterSize - 1;
    EXPECT_NE(mappingFlagsAt(laterEnd).find(" hg"), std::string::npos) << mappingFlagsAt(laterEnd);
}

// Whether every page of [begin, begin + length) is in memory; begin is page-aligned.
bool isResident(const char* begin, std::size_t length) {
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((length + pageSize - 1) / pageSize);
    if (::mincore(const_cast<char*>(begin), length, pages.data()) != 0)
        return false;
    return std::all_of(pages.begin(), pages.end(), [](unsigned char page) { return page & 1; });
}

TEST_F(ProgramHeap, PagesTakenAheadAreThoseOfTheNextBlocksUpToTheLimit) {
    const std::size_t step = std::size_t{2} << 20;
    const std::size_t limit = 4 * step;
    std::size_t steps = 0;
    while (programHeap::takePagesAhead(limit))
        ++steps;
    if (steps == 0)
        GTEST_SKIP() << "this kernel takes no pages ahead";
    EXPECT_LE(steps, 4u);
    EXPECT_FALSE(programHeap::takePagesAhead(limit)) << "the limit holds on later calls";
    // Cut from the heap's free top, where the steps began at the first huge page boundary.
    const std::size_t size = 2 * step;
    std::unique_ptr<char[]> block(new char[size]);
    const auto boundary = (reinterpret_cast<std::uintptr_t>(block.get()) + step - 1) & ~(step - 1);
    EXPECT_TRUE(isResident(reinterpret_cast<const char*>(boundary), step));
}

TEST_F(ProgramHeap, AThreadsOwnHeapIsAdvisedForHugePages) {
    std::string flags;
    std::thread([&] {
        programHeap::adviseOwnHeap();
        const std::size_t size = std::size_t{8} << 20;
        std::unique_ptr<char[]> block(new char[size]);
        flags = mappingFlagsAt(block.get() + size - 1);
    }).join();
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

// Whether the kernel takes a range as one huge page on request (Linux 6.1's advice 25).
bool collapsesOnRequest() {
    return takesAdvice(25, true);
}

TEST_F(ProgramHeap, AThreadsOwnHeapHasItsFirstHugePageWholeOnceAdvised) {
    if (!collapsesOnRequest())
        GTEST_SKIP() << "this kernel takes no range as a huge page on request";
    bool whole = false;
    std::thread([&] {
        programHeap::adviseOwnHeap();
        std::unique_ptr<char> block(new char);
        const std::size_t hugePage = std::size_t{2} << 20;
        const auto heapStart =
            reinterpret_cast<std::uintptr_t>(block.get()) & ~((std::uintptr_t{64} << 20) - 1);
        whole = isResident(reinterpret_cast<const char*>(heapStart), hugePage);
    }).join();
    EXPECT_TRUE(whole) << "the pages the arena's first writes left out are in memory too";
}

} // namespace
} // namespace norvalle
