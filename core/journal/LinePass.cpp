#include "core/journal/LinePass.hpp"

#include "core/cloud/PassCancelled.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/JournalBatch.hpp"
#include "core/journal/LineKey.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/MassDeletion.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <algorithm>
#include <string_view>

namespace norvalle {
namespace {

// A key of an ordinary collection's record, which is also its tombstone's key: what the
// state holds under it is told by that one key.
bool isOrdinaryKey(const std::string& key) {
    const LineKeyNames names = lineKeyNames(key);
    return names.record && isOrdinaryCollectionName(names.record->first) &&
           recordLineKey(names.record->first, names.record->second) == key;
}

// The line keys of every line of `state`, tombstones included.
void addLineKeys(const GlobalState& state, std::set<std::string>& keys) {
    keys.merge(lineKeys(state));
    for (const auto& [key, tombstone] : state.tombstones)
        keys.insert(tombstoneLineKey(key));
}

// Whether `account` holds, outside `keys`, an open occurrence of a thing that `merged`
// holds an open occurrence of: merged together, one of the two would be removed.
bool meetsOpenOccurrenceElsewhere(const GlobalState& account, const GlobalState& merged,
                                  const std::set<std::string>& keys) {
    std::set<std::string_view> things;
    for (const auto& [id, record] : merged.occurrences)
        if (record.value.occurrence.isOpen())
            things.insert(record.value.trackerId);
    if (things.empty())
        return false;
    for (const auto& [id, record] : account.occurrences)
        if (record.value.occurrence.isOpen() && things.contains(record.value.trackerId) &&
            !keys.contains(recordLineKey("occurrences", id)))
            return true;
    return false;
}

} // namespace

LinePass::LinePass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
                   JournalLimits limits, std::int64_t readsVersion)
    : storage_(storage), readsVersion_(readsVersion),
      whole_(storage, std::move(deviceId), settings, limits, readsVersion), settings_(settings) {}

bool LinePass::canStart(const Given& given, bool sendMassDeletion) const {
    if (given.keys.size() > mostKeys || !std::ranges::all_of(given.keys, isOrdinaryKey))
        return false;
    if (Contacts::needsMigration(given.lines) || Contacts::needsMigration(given.accountLines))
        return false;
    if (lacksSomeLine(given.lines, given.accountLines))
        return false;
    // Whether the deletions are held is told against the whole account copy.
    return sendMassDeletion || given.memory.epoch == 0 ||
           static_cast<std::int64_t>(
               MassDeletion::deletedKeys(given.lines, given.accountLines).size()) <
               settings_.massDeletionLines;
}

bool LinePass::holdsOnly(const JournalMemory& memory, const JournalListing& listing,
                         const std::vector<std::int64_t>& appended) {
    if (listing.epoch != memory.epoch || JournalPass::appliedVoid(memory, listing) ||
        memory.cursor < listing.trimmedThrough || listing.entries.size() != appended.size())
        return false;
    for (std::size_t n = 0; n < appended.size(); ++n)
        if (listing.entries[n].seq != appended[n] || listing.voided.contains(appended[n]))
            return false;
    return true;
}

LinePass::Report LinePass::run(Given given, const std::string& now, bool sendMassDeletion,
                               std::stop_token cancel) const {
    Report report;
    if (!canStart(given, sendMassDeletion))
        return report;
    const GlobalState changed = changedLines(given.lines, given.accountLines);
    throwIfCancelled(cancel);
    JournalListing listing = storage_.list(given.memory.cursor);
    report.serverDate = listing.serverDate;
    if (!holdsOnly(given.memory, listing, {}))
        return report;
    report.memory = std::move(given.memory);
    if (lineCount(changed) > 0) {
        report.sent = static_cast<std::int64_t>(lineCount(changed));
        std::vector<std::int64_t> appended;
        for (const std::string& document : whole_.batches(changed, now)) {
            throwIfCancelled(cancel);
            appended.push_back(storage_.append(document));
            report.appended = true;
            ++report.sentBatches;
        }
        throwIfCancelled(cancel);
        listing = storage_.list(report.memory.cursor);
        if (!holdsOnly(report.memory, listing, appended))
            return report;
        for (const JournalEntry& entry : listing.entries) {
            JournalBatch::ReadOutcome outcome = JournalBatch::read(entry.data, readsVersion_);
            auto* document = std::get_if<JournalBatch::Document>(&outcome);
            if (!document)
                return report;
            report.readBack.push_back(std::move(document->state));
            report.memory.version = std::max(report.memory.version, document->version);
            report.memory.cursor = entry.seq;
        }
    }
    report.snapshotDue = JournalPass::snapshotDue(settings_, report.memory.cursor, listing);
    report.done = true;
    return report;
}

std::optional<GlobalState> LinePass::accountLinesAfter(const GlobalState& account,
                                                       const std::vector<GlobalState>& batches,
                                                       std::set<std::string>& keys) {
    keys.clear();
    for (const GlobalState& batch : batches)
        addLineKeys(batch, keys);
    if (!std::ranges::all_of(keys, isOrdinaryKey))
        return std::nullopt;
    GlobalState after = restricted(account, keys);
    for (const GlobalState& batch : batches) {
        if (Contacts::needsMigration(batch))
            return std::nullopt;
        after = Merge::merge(batch, std::move(after), false);
    }
    if (meetsOpenOccurrenceElsewhere(account, after, keys))
        return std::nullopt;
    return restricted(after, keys);
}

bool LinePass::holdSameLines(const GlobalState& one, const GlobalState& other) {
    bool same = one.tombstones == other.tombstones;
    forEachCollection(one, [&](std::string_view, const auto& records) {
        same = same && records == collectionLike<std::decay_t<decltype(records)>>(other);
    });
    auto holdsUndecoded = [](const GlobalState& state, const auto& collection) {
        const auto found = state.opaque.find(collection.first);
        return found != state.opaque.end() && found->second == collection.second;
    };
    for (const auto& collection : one.opaque)
        same = same && (collection.second.empty() || holdsUndecoded(other, collection));
    for (const auto& collection : other.opaque)
        same = same && (collection.second.empty() || holdsUndecoded(one, collection));
    return same;
}

} // namespace norvalle
