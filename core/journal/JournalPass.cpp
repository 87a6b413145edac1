/*
 * Runs one exchange with the journal. The pass holds no progress of its own: run moves state and
 * memory into a JournalReport, and every step changes that report. Reading comes before comparing,
 * so that the changed lines are taken against an up-to-date account copy. After sending, the
 * journal is read again, because send itself leaves memory and cursor alone. The snapshot comes
 * last, as it is written from the account copy those readings leave.
 */
#include "core/journal/JournalPass.hpp"

#include "core/cloud/CloudError.hpp"
#include "core/cloud/PassCancelled.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/journal/LineKey.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"

#include <algorithm>

namespace norvalle {

JournalPass::JournalPass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
                         JournalLimits limits, std::int64_t readsVersion)
    : storage_(storage), deviceId_(std::move(deviceId)), settings_(settings), limits_(limits),
      readsVersion_(readsVersion) {}

JournalReport JournalPass::run(GlobalState state, JournalMemory memory, const std::string& now,
                               bool sendMassDeletion, std::stop_token cancel) const {
    JournalReport report = JournalReport::starting(std::move(state), std::move(memory));
    // Epoch 0 is the memory of a device that has not run a pass, whose account copy is empty and
    // gives nothing to compare with. The check stands before the first storage call, so a held
    // pass returns state and memory as they came in.
    if (!sendMassDeletion && !has(Mistake::nothingHeld) && report.memory.epoch != 0) {
        report.massDeletion =
            MassDeletion::check(report.state, report.memory.account, settings_.massDeletionLines,
                                settings_.massDeletionShare);
        if (report.massDeletion) {
            return report;
        }
    }
    JournalListing listing = readJournal(report, cancel);
    if (report.needsUpdate) {
        return report;
    }
    // Must come before changedLines: lines the account copy holds and the state lacks are merged
    // in first, so the comparison below sees a state that has them.
    if (!has(Mistake::behindNeverCaughtUp) && lacksSomeLine(report.state, report.memory.account)) {
        report.state = Merge::merge({report.state, report.memory.account});
        report.stateLines.changedWhole();
        report.caughtUp = true;
    }
    GlobalState changed = changedLines(report.state, report.memory.account);
    if (has(Mistake::onlyOwnLines)) {
        changed = ownLines(changed);
    }
    if (lineCount(changed) > 0) {
        send(report, changed, now, cancel);
        if (has(Mistake::ownBatchOutOfOrder)) {
            report.memory.account = Merge::merge(changed, report.memory.account);
            report.accountLines.changedWhole();
        } else {
            // The device's own batches come back through the same reading as everyone else's, so
            // they are applied in journal order and the cursor moves past them. They count in
            // report.read too.
            listing = readJournal(report, cancel);
            if (report.needsUpdate) {
                return report;
            }
        }
    }
    if (snapshotDue(settings_, report.memory.cursor, listing)) {
        storeSnapshot(report, now, cancel);
    }
    return report;
}

void JournalPass::send(JournalReport& report, const GlobalState& lines, const std::string& now,
                       const std::stop_token& cancel) const {
    report.sent = static_cast<std::int64_t>(lineCount(lines));
    // All documents are built before the first append, so an encoding error leaves nothing half
    // sent. A cancellation between two appends does leave the earlier batches in the journal.
    for (const std::string& document : batches(lines, now)) {
        throwIfCancelled(cancel);
        storage_.append(document);
        ++report.sentBatches;
    }
}

// A snapshot must cover everything up to the head, so a cursor short of it is not enough. With a
// snapshot of 1000 bytes and a share of 0.5, the next is due at 500 bytes; without a snapshot the
// fixed byte count decides.
bool JournalPass::snapshotDue(const JournalSettings& settings, std::int64_t cursor,
                              const JournalListing& listing) {
    if (cursor != listing.head || listing.bytesSinceSnapshot <= 0) {
        return false;
    }
    if (listing.snapshotSeq == 0) {
        return listing.bytesSinceSnapshot >= settings.snapshotAfterBytes;
    }
    return static_cast<double>(listing.bytesSinceSnapshot) >=
           static_cast<double>(listing.snapshotBytes) * settings.snapshotAfterShare;
}

void JournalPass::storeSnapshot(JournalReport& report, const std::string& now,
                                const std::stop_token& cancel) const {
    const JournalMemory& memory = report.memory;
    const std::string document =
        JournalBatch::write(memory.account, deviceId_, now, memory.version);
    // Too large a snapshot is no failure: the pass ends normally with wroteSnapshot still false.
    if (static_cast<std::int64_t>(document.size()) > limits_.maxSnapshotBytes) {
        return;
    }
    throwIfCancelled(cancel);
    try {
        storage_.writeSnapshot(memory.cursor, memory.epoch, memory.skipped, document);
        report.wroteSnapshot = true;
    } catch (const CloudError& error) {
        // A newer snapshot is already stored, so this one is not needed and the pass still
        // succeeds. Other errors go on to the caller.
        if (error.code() != snapshotStaleCode) {
            throw;
        }
    }
}

std::vector<std::string> JournalPass::batches(const GlobalState& lines,
                                              const std::string& now) const {
    std::string whole = JournalBatch::write(lines, deviceId_, now, 1);
    if (static_cast<std::int64_t>(whole.size()) <= limits_.maxBatchBytes) {
        return {std::move(whole)};
    }
    const std::vector<std::string> keys = sortedLineKeys(lines);
    // Ends the recursion: one line cannot be halved, so it goes out even when oversized.
    if (keys.size() < 2) {
        return {std::move(whole)};
    }
    // Five keys give halves of two and three, so neither half is empty. Each half is encoded and
    // measured anew, since its compressed size cannot be told from the whole.
    const std::size_t half = keys.size() / 2;
    std::vector<std::string> result = batches(restricted(lines, keys, 0, half), now);
    for (std::string& document : batches(restricted(lines, keys, half, keys.size()), now)) {
        result.push_back(std::move(document));
    }
    return result;
}

GlobalState JournalPass::ownLines(const GlobalState& lines) const {
    GlobalState own;
    forEachCollection(lines, [&](std::string_view, const auto& records) {
        auto& target = collectionLike<std::decay_t<decltype(records)>>(own);
        for (const auto& [id, record] : records) {
            if (record.updatedBy == deviceId_) {
                target.insert_or_assign(id, record);
            }
        }
    });
    for (const auto& [key, tombstone] : lines.tombstones) {
        if (tombstone.deletedBy == deviceId_) {
            own.tombstones.insert_or_assign(key, tombstone);
        }
    }
    for (const auto& [collection, records] : lines.opaque) {
        for (const auto& [id, record] : records) {
            if (record.updatedBy == deviceId_) {
                // Indexed only once a record matches, so a collection without own records leaves
                // no empty entry.
                own.opaque[collection].insert_or_assign(id, record);
            }
        }
    }
    return own;
}

} // namespace norvalle
