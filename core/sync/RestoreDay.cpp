/*
 * Rebuilds the state of an earlier day from one of two sources. dayFromVersions fetches and checks
 * each listed device file and merges them all; dayFromJournal fetches one journal day and hands it
 * to dayState, which decodes the documents and lets replay fold the batches over the snapshot.
 * Both paths turn a SyncSkip into a thrown DayFailure, so one bad document ends the whole day
 * instead of leaving a partial state.
 */
#include "core/sync/RestoreDay.hpp"

#include "core/cloud/PassCancelled.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/merge/Merge.hpp"
#include "core/sync/SyncPass.hpp"

#include <string_view>

namespace norvalle::Restore {

namespace {

// Only the newer format keeps its own case; every other kind of skip becomes unreadable.
DayFailure failureFor(const SyncSkip& skip) {
    return skip.kind == SyncSkip::Kind::newerFormat ? DayFailure::newerFormat()
                                                    : DayFailure::unreadable();
}

// A name from the service that stands as one path segment of a request.
bool isSegment(std::string_view text) {
    // "a1" passes, while "", "..", and "a/b" do not. Such names would change which path a request
    // reaches.
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string_view::npos;
}

std::string versionBytes(const CloudClient& client, const VersionEntry& entry,
                         const std::string& name) {
    // Only the source "file" reads the device's current file. Any other source value asks for the
    // stored copy, where the day "2025-03-01" becomes "2025-03-01.bin".
    if (entry.source == "file") {
        return client.readFile(name).first;
    }
    return client.readVersion(entry.deviceId, entry.day + ".bin");
}

GlobalState journalState(std::string_view data, std::int64_t readsVersion) {
    JournalBatch::ReadOutcome outcome = JournalBatch::read(data, readsVersion);
    if (const SyncSkip* skip = std::get_if<SyncSkip>(&outcome)) {
        throw failureFor(*skip);
    }
    // The outcome is local, so its state can be moved out; the rest of the document is dropped.
    return std::move(std::get<JournalBatch::Document>(outcome).state);
}

} // namespace

std::optional<GlobalState> dayFromVersions(const CloudClient& client, const CalendarDate& day,
                                           std::stop_token cancel) {
    throwIfCancelled(cancel);
    const std::vector<VersionEntry> entries = client.versions(day);
    std::vector<GlobalState> states;
    for (const VersionEntry& entry : entries) {
        // Names that would step out of their place in the request path are no version.
        if (!isSegment(entry.deviceId) || !isSegment(entry.day)) {
            throw DayFailure::unreadable();
        }
        // The name serves twice: it may locate the file, and readDeviceFile compares it with the
        // device id in the header. A stored copy that belongs to another device therefore fails
        // too.
        const std::string name = SyncPass::fileName(entry.deviceId);
        throwIfCancelled(cancel);
        SyncPass::ReadOutcome outcome =
            SyncPass::readDeviceFile(versionBytes(client, entry, name), name);
        if (const SyncSkip* skip = std::get_if<SyncSkip>(&outcome)) {
            throw failureFor(*skip);
        }
        states.push_back(std::move(std::get<DeviceFile>(outcome).state));
    }
    return merged(states);
}

std::optional<GlobalState> dayFromJournal(const CloudClient& client, const CalendarDate& day,
                                          std::int64_t readsVersion, std::stop_token cancel) {
    // There is a single request here, so the token is looked at once, before it is sent; the
    // replay afterwards runs to its end.
    throwIfCancelled(cancel);
    return dayState(client.journalDay(day), readsVersion);
}

std::optional<GlobalState> dayState(const JournalDay& day, std::int64_t readsVersion) {
    std::optional<GlobalState> base;
    if (day.snapshot) {
        // The base stays empty without a snapshot, which replay tells apart from a snapshot
        // holding an empty state.
        base = journalState(day.snapshot->data, readsVersion);
    }
    std::vector<GlobalState> batches;
    batches.reserve(day.batches.size());
    for (const JournalEntry& batch : day.batches) {
        batches.push_back(journalState(batch.data, readsVersion));
    }
    return replay(base, batches);
}

std::optional<GlobalState> replay(const std::optional<GlobalState>& base,
                                  const std::vector<GlobalState>& batches) {
    if (!base && batches.empty()) {
        return std::nullopt;
    }
    GlobalState result = base.value_or(GlobalState{});
    for (const GlobalState& batch : batches) {
        // The batch goes in as the first argument and the result so far as the second. Both this
        // argument order and the order of the batches must be kept, since each step builds on the
        // one before.
        result = Merge::merge(batch, result);
    }
    return result;
}

std::optional<GlobalState> merged(const std::vector<GlobalState>& states) {
    if (states.empty()) {
        // No states means no data for the day, which callers must be able to tell from an empty
        // state.
        return std::nullopt;
    }
    return Merge::merge(states);
}

} // namespace norvalle::Restore
