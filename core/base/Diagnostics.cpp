/*
 * Writes one-line diagnostics to an installed sink or to standard error, with one mutex guarding
 * both the sink and the output.
 */
#include "core/base/Diagnostics.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace norvalle::Diagnostics {
namespace {

std::mutex sinkMutex;
Sink currentSink;

} // namespace

void report(std::string_view component, std::string_view message) {
    std::string line;
    line.reserve(component.size() + 2 + message.size());
    line.append(component).append(": ").append(message);
    // The lock is held while the sink runs, so a sink must not call `report` or `setSink` itself.
    std::lock_guard lock(sinkMutex);
    if (currentSink) {
        currentSink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

Sink setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    Sink previous = std::move(currentSink);
    currentSink = std::move(sink);
    return previous;
}

} // namespace norvalle::Diagnostics
