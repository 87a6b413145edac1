/*
 * Keeps the batches in one vector in the order they were added, with an optional snapshot beside
 * them. Each storage operation runs the test's hook first, so a hook that throws leaves no trace
 * of the call in the records, and a journal change made by the hook is seen by that same call.
 * Appends end in the same add() a test uses to play another device.
 */
#include "tests/support/journal/MemoryJournal.hpp"

#include "core/journal/JournalBatch.hpp"

namespace norvalle::testing {

std::int64_t MemoryJournal::add(const std::string& data, const std::string& deviceId) {
    batches.push_back(JournalEntry{++head, deviceId, data});
    return head;
}

void MemoryJournal::storeSnapshot(std::int64_t seq, const std::string& data) {
    snapshot = JournalSnapshot{seq, epoch, data};
}

JournalListing MemoryJournal::list(std::int64_t after) {
    call("list");
    listedAfter.push_back(after);
    JournalListing listing;
    listing.head = head;
    listing.epoch = epoch;
    listing.trimmedThrough = trimmedThrough;
    listing.snapshotSeq = snapshot ? snapshot->seq : 0;
    listing.snapshotBytes = snapshot ? static_cast<std::int64_t>(snapshot->data.size()) : 0;
    listing.voided = voided;
    listing.serverDate = serverDate;
    for (const JournalEntry& entry : batches) {
        // Counts every batch past the snapshot, including those that the filter below leaves out
        // of the listing.
        if (entry.seq > listing.snapshotSeq) {
            listing.bytesSinceSnapshot += static_cast<std::int64_t>(entry.data.size());
        }
        // With after 2 and trimmedThrough 3, the first entry given is 4.
        if (entry.seq > after && entry.seq > trimmedThrough &&
            (!listLimit || listing.entries.size() < *listLimit)) {
            listing.entries.push_back(entry);
        }
    }
    return listing;
}

std::int64_t MemoryJournal::append(const std::string& batch) {
    call("append");
    appended.push_back(batch);
    return add(batch, appender);
}

std::optional<JournalSnapshot> MemoryJournal::readSnapshot() {
    call("readSnapshot");
    ++snapshotReads;
    return snapshot;
}

void MemoryJournal::writeSnapshot(std::int64_t seq, std::int64_t snapshotEpoch,
                                  const std::set<std::int64_t>&, const std::string& data) {
    call("writeSnapshot");
    // An equal sequence number is accepted and replaces the snapshot; only a lower one or another
    // epoch is refused.
    if (snapshotEpoch != epoch || (snapshot && seq < snapshot->seq)) {
        throw CloudError("snapshot_stale", 409);
    }
    ++snapshotWrites;
    snapshot = JournalSnapshot{seq, snapshotEpoch, data};
}

std::string document(const GlobalState& state, std::int64_t version, const std::string& deviceId) {
    return JournalBatch::write(state, deviceId, "2025-03-14T09:26:53.120Z", version);
}

} // namespace norvalle::testing
