#pragma once

// The machine's load while a benchmark ran, printed beside its figures: on a shared
// machine the wall times mean little without it.

#include <fstream>
#include <string>

namespace norvalle::bench {

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string machineLoad() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return file ? one + " " + five + " " + fifteen : "unknown";
}

} // namespace norvalle::bench
