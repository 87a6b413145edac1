#pragma once

// One run of a program as a separate process: its wall time from fork to exit, the
// processor time it used, its peak resident memory, and what it wrote on standard
// output.

#include <map>
#include <string>
#include <vector>

namespace norvalle::startup {

struct ChildRun {
    double milliseconds = 0;
    // User and system time of the child's threads: on a busy machine the wall time
    // holds the waits for a processor as well.
    double processorMilliseconds = 0;
    // ru_maxrss of the child alone, in kilobytes.
    long peakKilobytes = 0;
    std::string output;
    bool succeeded = false;
};

// Runs arguments[0] (looked up on PATH when it holds no slash) with the extra
// environment variables set and standard input from /dev/null.
ChildRun runChild(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {});

// The path of this program, for running itself in another mode.
std::string ownProgram();

} // namespace norvalle::startup
