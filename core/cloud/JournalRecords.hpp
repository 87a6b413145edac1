#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// One batch of the journal: its sequence number, the device that appended it and the
// stored (compressed) batch document.
struct JournalEntry {
    std::int64_t seq = 0;
    std::string deviceId;
    std::string data;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The stored snapshot: the last seq whose changes it holds and its epoch.
struct JournalSnapshot {
    std::int64_t seq = 0;
    std::int64_t epoch = 0;
    std::string data;

    friend bool operator==(const JournalSnapshot&, const JournalSnapshot&) = default;
};

// The journal after a given seq, as the service reports it.
struct JournalListing {
    std::vector<JournalEntry> entries;
    std::int64_t head = 0;
    std::int64_t epoch = 0;
    std::int64_t trimmedThrough = 0;
    std::int64_t snapshotSeq = 0;  // 0: no snapshot
    std::set<std::int64_t> voided; // seqs never to apply
    std::int64_t bytesSinceSnapshot = 0;
    std::int64_t snapshotBytes = 0;
    std::optional<std::chrono::system_clock::time_point> serverDate;

    friend bool operator==(const JournalListing&, const JournalListing&) = default;
};

// The journal as it stood at the end of one past day.
struct JournalDay {
    CalendarDate day;
    std::int64_t lastSeq = 0;
    std::optional<JournalSnapshot> snapshot;
    std::vector<JournalEntry> batches;

    friend bool operator==(const JournalDay&, const JournalDay&) = default;
};

// The two size limits of the service, in bytes of compressed documents.
struct JournalLimits {
    std::int64_t maxBatchBytes = 0;
    std::int64_t maxSnapshotBytes = 0;

    friend bool operator==(const JournalLimits&, const JournalLimits&) = default;
};

JournalLimits fromJSON(const JSONValue& json, std::type_identity<JournalLimits>);

} // namespace norvalle
