#pragma once

// The process's resident memory, as the kernel counts it, for benchmarks that report
// what a structure holds.

#include <fstream>
#include <malloc.h>
#include <string>

namespace norvalle::bench {

// VmRSS of /proc/self/status in megabytes (10^6 bytes); -1 when it cannot be read.
inline double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return status ? kilobytes * 1024 / 1e6 : -1;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Gives the memory the allocator holds free back to the system, so that a reading after
// it counts what is in use rather than what earlier work left cached.
inline void returnFreeMemory() {
    ::malloc_trim(0);
}

} // namespace norvalle::bench
