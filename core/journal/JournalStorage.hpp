#pragma once

#include "core/cloud/JournalRecords.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// The account's journal as the journal pass sees it. Every operation fails with
// CloudError; "snapshot_stale" from writeSnapshot means a newer snapshot is stored.
class JournalStorage {
public:
    virtual ~JournalStorage() = default;

    // The batches after the seq (0 reads from the beginning).
    virtual JournalListing list(std::int64_t after) = 0;
    // Appends one batch document and returns the seq the service gave it.
    virtual std::int64_t append(const std::string& batch) = 0;
    // The stored snapshot, or none when there is none.
    virtual std::optional<JournalSnapshot> readSnapshot() = 0;
    virtual void writeSnapshot(std::int64_t seq, std::int64_t epoch,
                               const std::set<std::int64_t>& skipped,
                               const std::string& snapshot) = 0;
};

} // namespace norvalle
