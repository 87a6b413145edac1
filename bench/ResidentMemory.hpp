#pragma once

// The process's resident memory, as the kernel counts it, for benchmarks that report
// what a structure holds.

#include <fstream>
#include <malloc.h>
#include <string>

namespace norvalle::bench {

// A field of /proc/self/status given in kilobytes, in megabytes (10^6 bytes); -1 when
// it cannot be read.
inline double statusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == name) {
            double kilobytes = 0;
            status >> kilobytes;
            return status ? kilobytes * 1024 / 1e6 : -1;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// The resident memory now.
inline double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

// The most resident memory since the process started or since resetPeakResident.
inline double peakResidentMegabytes() {
    return statusMegabytes("VmHWM:");
}

// Starts the peak of resident memory again from what is resident now.
inline void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Gives the memory the allocator holds free back to the system, so that a reading after
// it counts what is in use rather than what earlier work left cached.
inline void returnFreeMemory() {
    ::malloc_trim(0);
}

} // namespace norvalle::bench
