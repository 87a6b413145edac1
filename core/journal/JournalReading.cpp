/*
 * Brings the journal's batches into the account copy and the state. readJournal first deals with
 * whatever makes a listing unusable for this memory, lists again after each such step, and only
 * then applies the entries in order, moving the cursor entry by entry. loadSnapshot fills in where
 * batches are gone or cannot be read. Progress is kept in the report alone, and a caller must look
 * at needsUpdate afterwards, because a stop at a newer version returns normally.
 */
#include "core/cloud/CloudError.hpp"
#include "core/cloud/PassCancelled.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/journal/JournalPass.hpp"
#include "core/merge/Merge.hpp"

#include <algorithm>

namespace norvalle {

namespace {

CloudError passFailure(const char* code) {
    return CloudError(code, 500);
}

// A void seq that the memory applied: after the loaded snapshot, up to the cursor,
// and not passed over as void.
bool wasApplied(const JournalMemory& memory, std::int64_t seq) {
    // With base 10 and cursor 20, seqs 11 to 20 count as applied unless skipped; 10 is part of the
    // snapshot and 21 has not been reached.
    return memory.base < seq && seq <= memory.cursor && !memory.skipped.contains(seq);
}

} // namespace

// One hit is enough: a merged batch cannot be taken out of the account copy again.
bool JournalPass::appliedVoid(const JournalMemory& memory, const JournalListing& listing) {
    return std::any_of(listing.voided.begin(), listing.voided.end(),
                       [&](std::int64_t seq) { return wasApplied(memory, seq); });
}

// Nothing the device has seen is lost: the old account copy goes into the state first.
void JournalPass::startOver(JournalReport& report, std::int64_t epoch) const {
    report.state = Merge::merge({report.state, report.memory.account});
    report.stateLines.changedWhole();
    report.memory = JournalMemory::initial();
    // Taking over the listing's epoch keeps the next turn of the loop from starting over once more
    // for the same epoch.
    report.memory.epoch = epoch;
    report.accountLines.changedWhole();
}

// Whole tombstones are compared, not just keys, so one that the merge changed under a known key
// counts as derived too.
TombstoneMap JournalPass::derivedTombstones(const GlobalState& merged, const GlobalState& before,
                                            const GlobalState& batch) {
    auto holds = [](const GlobalState& state, const std::string& key, const Tombstone& tombstone) {
        const auto found = state.tombstones.find(key);
        return found != state.tombstones.end() && found->second == tombstone;
    };
    TombstoneMap derived;
    for (const auto& [key, tombstone] : merged.tombstones) {
        if (!holds(before, key, tombstone) && !holds(batch, key, tombstone)) {
            derived.emplace(key, tombstone);
        }
    }
    return derived;
}

void JournalPass::applyBatch(JournalReport& report, const GlobalState& batch) const {
    // Only the tombstones of the account copy before the batch are read afterwards.
    GlobalState before;
    // Must be copied before the merge below changes the account copy.
    before.tombstones = report.memory.account.tombstones;
    report.accountLines.merge(batch, report.memory.account);
    report.stateLines.merge(batch, report.state);
    GlobalState derived;
    derived.tombstones = derivedTombstones(report.memory.account, before, batch);
    // The state's lines can differ from the account copy's, so its own merge need not have made
    // these tombstones; they are passed on to keep the two in step.
    if (!derived.tombstones.empty()) {
        report.stateLines.merge(derived, report.state);
    }
}

// The order of the checks matters. The epoch comes first, since the cursor means nothing in
// another epoch, then voided batches, then trimmed ones. A step that replaces the memory goes back
// to the top with a fresh listing, because the old one started from another cursor.
JournalListing JournalPass::readJournal(JournalReport& report,
                                        const std::stop_token& cancel) const {
    int restarts = 0;
    std::int64_t asked = report.memory.cursor;
    auto list = [&](std::int64_t after) {
        throwIfCancelled(cancel);
        asked = after;
        return storage_.list(after);
    };
    auto relist = [&](std::int64_t after) {
        // One count serves start-overs and snapshot loads alike: eight new listings are allowed,
        // the ninth throws.
        if (++restarts > maxRestarts) {
            throw passFailure(unstableCode);
        }
        return list(after);
    };
    JournalListing listing = list(asked);
    for (;;) {
        JournalMemory& memory = report.memory;
        // The first date received is kept, also through the second reading of a pass.
        if (!report.serverDate) {
            report.serverDate = listing.serverDate;
        }
        if (listing.epoch != memory.epoch) {
            if (has(Mistake::epochIgnored)) {
                memory.epoch = listing.epoch;
            } else {
                // A new device asks from 0 and is not reported as rebuilt; one that asked from 40
                // is. A true from an earlier turn stays.
                report.rebuilt = report.rebuilt || asked > 0;
                startOver(report, listing.epoch);
                listing = relist(0);
                continue;
            }
        }
        if (!has(Mistake::noRebuild) && appliedVoid(memory, listing)) {
            report.rebuilt = report.rebuilt || memory.cursor > 0;
            startOver(report, listing.epoch);
            // startOver has put the cursor back to 0, so loadSnapshot accepts a snapshot of any
            // positive seq. Without one, the journal is read again from the beginning.
            if (listing.snapshotSeq > 0 && !loadSnapshot(report, cancel)) {
                return listing;
            }
            listing = relist(report.memory.cursor);
            continue;
        }
        // With cursor 5 and trimming through 8, batches 6 to 8 can no longer be had one by one, so
        // a snapshot has to bridge the gap.
        if (memory.cursor < listing.trimmedThrough) {
            if (!loadSnapshot(report, cancel)) {
                return listing;
            }
            listing = relist(report.memory.cursor);
            continue;
        }
        std::optional<std::int64_t> unreadable;
        for (const JournalEntry& entry : listing.entries) {
            if (listing.voided.contains(entry.seq)) {
                memory.cursor = entry.seq;
                // Remembered so that a later listing naming this seq as void does not count it as
                // applied. storeSnapshot hands the same set to the storage.
                memory.skipped.insert(entry.seq);
                continue;
            }
            JournalBatch::ReadOutcome outcome = JournalBatch::read(entry.data, readsVersion_);
            if (const auto* skip = std::get_if<SyncSkip>(&outcome)) {
                if (skip->kind != SyncSkip::Kind::newerFormat) {
                    unreadable = entry.seq;
                    break;
                }
                if (!has(Mistake::newerFormatSkipped)) {
                    // The cursor stays before this batch, so a later pass that reads the newer
                    // version starts with it.
                    report.needsUpdate = true;
                    return listing;
                }
                memory.cursor = entry.seq;
                continue;
            }
            const auto& document = std::get<JournalBatch::Document>(outcome);
            applyBatch(report, document.state);
            // Versions 1, 3, 2 leave 3, which storeSnapshot then writes into the snapshot.
            memory.version = std::max(memory.version, document.version);
            memory.cursor = entry.seq;
            ++report.read;
        }
        if (!unreadable) {
            return listing;
        }
        // Only a snapshot that reaches the unreadable batch can stand in for it: for seq 12, one
        // at 12 will do and one at 11 will not.
        if (listing.snapshotSeq < *unreadable) {
            throw passFailure(unreadableCode);
        }
        if (!loadSnapshot(report, cancel)) {
            return listing;
        }
        listing = relist(report.memory.cursor);
    }
}

bool JournalPass::loadSnapshot(JournalReport& report, const std::stop_token& cancel) const {
    throwIfCancelled(cancel);
    const std::optional<JournalSnapshot> snapshot = storage_.readSnapshot();
    JournalMemory& memory = report.memory;
    // A snapshot at or behind the cursor would set the account copy back and bring the reading no
    // further.
    if (!snapshot || snapshot->seq <= memory.cursor) {
        throw passFailure(snapshotMissingCode);
    }
    JournalBatch::ReadOutcome outcome = JournalBatch::read(snapshot->data, readsVersion_);
    if (const auto* skip = std::get_if<SyncSkip>(&outcome)) {
        if (skip->kind != SyncSkip::Kind::newerFormat) {
            throw passFailure(unreadableCode);
        }
        report.needsUpdate = true;
        return false;
    }
    auto& document = std::get<JournalBatch::Document>(outcome);
    // The account copy is replaced, not merged, so that it equals the snapshot. The state is
    // merged below and keeps the device's unsent lines.
    memory.account = std::move(document.state);
    report.accountLines.changedWhole();
    memory.cursor = snapshot->seq;
    memory.base = snapshot->seq;
    // Seqs up to the new base are ruled out by wasApplied already, so they need not be kept.
    std::erase_if(memory.skipped, [&](std::int64_t seq) { return seq <= snapshot->seq; });
    memory.version = document.version;
    report.state = Merge::merge({report.state, memory.account});
    report.stateLines.changedWhole();
    report.loadedSnapshot = true;
    return true;
}

} // namespace norvalle
