#pragma once

#include "core/calendar/Occurrence.hpp"

#include <vector>

namespace norvalle::Engine {

// Starts loading the leading fields of every occurrence of a history into the
// cache: the first 64 bytes, which lie across two cache lines unless the
// occurrence starts on one. The histories of a large book lie far apart in
// memory and are read one thing at a time; asking for the next thing's history
// while the current one is worked out hides most of the wait for memory.
inline void prefetchHistory(const std::vector<Occurrence>& occurrences) {
    for (const Occurrence& occurrence : occurrences) {
        const auto* leading = reinterpret_cast<const char*>(&occurrence);
        __builtin_prefetch(leading);
        __builtin_prefetch(leading + 63);
    }
}

} // namespace norvalle::Engine
