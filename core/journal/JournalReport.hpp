#pragma once

#include "core/journal/JournalMemory.hpp"
#include "core/journal/MassDeletion.hpp"
#include "core/journal/MergedLines.hpp"
#include "core/records/GlobalState.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace norvalle {

// What one journal pass did, and the state and memory it leaves.
struct JournalReport {
    GlobalState state;
    JournalMemory memory;
    std::int64_t read = 0;        // batches applied to the account copy
    std::int64_t sent = 0;        // lines set out to send
    std::int64_t sentBatches = 0; // batches appended
    bool loadedSnapshot = false;
    bool wroteSnapshot = false;
    bool caughtUp = false;    // the account copy was merged into a state that lacked lines
    bool rebuilt = false;     // the memory started over after batches had been read
    bool needsUpdate = false; // reading stopped at a document of a newer version
    std::optional<MassDeletion> massDeletion; // held: the pass did nothing else
    std::optional<std::chrono::system_clock::time_point> serverDate;
    // The lines of `state` that may differ from the state the pass was given, and those
    // of the account copy that may differ from the memory's.
    MergedLines stateLines;
    MergedLines accountLines;

    // A report of nothing done yet.
    static JournalReport starting(GlobalState state, JournalMemory memory) {
        JournalReport report;
        report.state = std::move(state);
        report.memory = std::move(memory);
        return report;
    }

    bool operator==(const JournalReport&) const = default;
};

} // namespace norvalle
