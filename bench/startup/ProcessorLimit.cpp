/*
 * Reads the affinity mask and narrows it. Pid 0 stands for the calling thread, and threads started
 * later inherit its mask, so limitToProcessors has to run before they start.
 */
#include "bench/startup/ProcessorLimit.hpp"

#include <sched.h>

namespace norvalle::startup {

int allowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return 0;
    }
    return CPU_COUNT(&allowed);
}

bool limitToProcessors(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (count <= 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        CPU_COUNT(&allowed) < count) {
        return false;
    }
    cpu_set_t kept;
    CPU_ZERO(&kept);
    int taken = 0;
    for (int processor = 0; processor < CPU_SETSIZE && taken < count; ++processor) {
        // With 2, 3, 6 and 7 allowed and a count of 2, processors 2 and 3 are kept.
        if (CPU_ISSET(processor, &allowed)) {
            CPU_SET(processor, &kept);
            ++taken;
        }
    }
    return ::sched_setaffinity(0, sizeof kept, &kept) == 0;
}

} // namespace norvalle::startup
