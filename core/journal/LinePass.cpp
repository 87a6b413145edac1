/*
 * Synchronises a state with the account's journal by working on a limited set of lines. The run
 * loads the account copy's lines under the given keys, merges the journal's new batches into both
 * sides, appends what the state still has beyond the account, then lists the journal again and
 * merges its own batches back. The two sides, the keys and the journal memory travel together in
 * one Lines object that the merging steps update. Leaving early returns a report that is not done,
 * which hands the work to the whole pass.
 */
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
#include <iterator>
#include <string_view>

namespace norvalle {
namespace {

// A key of an ordinary collection's record, which is also its tombstone's key: what a
// state holds under it is told by that one key.
bool isOrdinaryKey(const std::string& key) {
    const LineKeyNames names = lineKeyNames(key);
    // The key must come back identical when rebuilt from its parsed names, so another spelling
    // that parses to the same names is refused.
    return names.record && isOrdinaryCollectionName(names.record->first) &&
           recordLineKey(names.record->first, names.record->second) == key;
}

// Only inserts: a thing stays listed even when a later merge closes its occurrence.
void addOpenThings(const GlobalState& state, std::set<std::string>& things) {
    for (const auto& [id, record] : state.occurrences)
        if (record.value.occurrence.isOpen())
            things.insert(record.value.trackerId);
}

} // namespace

// Both sides of the pass under its keys: the state's lines (and what they were before
// any merge) and the account copy's, with the things an open occurrence of either side
// named at any point.
struct LinePass::Lines {
    std::set<std::string> keys;
    // Widened by add but never merged into, so comparing the state with it at the end shows just
    // what the merges changed.
    GlobalState given;
    GlobalState state;
    GlobalState account;
    JournalMemory memory;
    std::set<std::string> openThings;

    // Takes the lines under `added` from the account copy's `read`: outside the keys
    // the state holds what the account copy holds.
    void add(const std::set<std::string>& added, const GlobalState& read) {
        // All three sides get the same content, so a newly added key shows up neither as a change
        // to send nor as a change received.
        for (const std::string& key : added) {
            copyLine(account, key, read);
            copyLine(state, key, read);
            copyLine(given, key, read);
        }
        keys.insert(added.begin(), added.end());
        addOpenThings(read, openThings);
    }

    // One batch merged into the account copy and the state, with the tombstones the
    // account's merge made, as the whole pass merges it.
    void merge(const GlobalState& batch) {
        // The tombstones must be copied before the account is moved into its merge; afterwards the
        // earlier set is gone and the derived ones could not be told from it.
        GlobalState before;
        before.tombstones = account.tombstones;
        account = Merge::merge(batch, std::move(account), false);
        state = Merge::merge(batch, std::move(state), false);
        GlobalState derived;
        derived.tombstones = JournalPass::derivedTombstones(account, before, batch);
        // The state was merged separately, so the tombstones derived on the account's side are
        // merged into it as well.
        if (!derived.tombstones.empty())
            state = Merge::merge(derived, std::move(state), false);
        addOpenThings(account, openThings);
        addOpenThings(state, openThings);
    }
};

LinePass::LinePass(JournalStorage& storage, std::string deviceId, JournalSettings settings,
                   JournalLimits limits, std::int64_t readsVersion)
    : storage_(storage), readsVersion_(readsVersion),
      whole_(storage, std::move(deviceId), settings, limits, readsVersion), settings_(settings) {}

// The last test compares a count with the threshold: with massDeletionLines at 50, 49 deleted keys
// may go on and 50 are left to the whole pass. Consent to a mass deletion, or a memory at epoch 0,
// skips the count.
bool LinePass::canStart(const Given& given, const GlobalState& accountLines,
                        bool sendMassDeletion) const {
    if (Contacts::needsMigration(given.lines) || Contacts::needsMigration(accountLines))
        return false;
    if (lacksSomeLine(given.lines, accountLines))
        return false;
    // Whether the deletions are held is told against the whole account copy.
    return sendMassDeletion || given.memory.epoch == 0 ||
           static_cast<std::int64_t>(MassDeletion::deletedKeys(given.lines, accountLines).size()) <
               settings_.massDeletionLines;
}

bool LinePass::isUnchanged(const JournalMemory& memory, const JournalListing& listing,
                           const std::optional<std::vector<std::int64_t>>& appended) {
    // A cursor behind the trimmed part means unread entries may be gone from the listing: cursor
    // 10 with trimmedThrough 12 fails, while 10 with 10 passes.
    if (listing.epoch != memory.epoch || JournalPass::appliedVoid(memory, listing) ||
        memory.cursor < listing.trimmedThrough)
        return false;
    if (!appended)
        return true;
    // Equal sizes are needed before indexing below, and they also expose a foreign batch: appended
    // 7 and 9 against listed 7, 8 and 9 fails here.
    if (listing.entries.size() != appended->size())
        return false;
    for (std::size_t n = 0; n < appended->size(); ++n)
        if (listing.entries[n].seq != (*appended)[n] || listing.voided.contains((*appended)[n]))
            return false;
    return true;
}

// Works in two phases, reading and then merging. Every return of false comes before the lines are
// touched, so a refused listing leaves neither side half merged.
bool LinePass::readBatches(const JournalListing& listing, Lines& lines,
                           AccountReader& account) const {
    // Every batch is read before the first merge, so that the lines they name are all
    // among the keys whenever an open occurrence is looked for outside them.
    std::vector<std::pair<std::int64_t, std::optional<JournalBatch::Document>>> batches;
    std::set<std::string> named;
    for (const JournalEntry& entry : listing.entries) {
        if (listing.voided.contains(entry.seq)) {
            // The empty document keeps the voided batch's place, so that the cursor still moves
            // past it in order.
            batches.emplace_back(entry.seq, std::nullopt);
            continue;
        }
        JournalBatch::ReadOutcome outcome = JournalBatch::read(entry.data, readsVersion_);
        auto* document = std::get_if<JournalBatch::Document>(&outcome);
        if (!document || Contacts::needsMigration(document->state) ||
            !document->state.otherMembers.empty())
            return false;
        named.merge(everyLineKey(document->state));
        batches.emplace_back(entry.seq, std::move(*document));
    }
    if (!std::ranges::all_of(named, isOrdinaryKey))
        return false;
    std::set<std::string> added;
    // Both sets share the default string order, which set_difference relies on. Only keys not yet
    // held are fetched; fetching a held one again would overwrite merged lines.
    std::ranges::set_difference(named, lines.keys, std::inserter(added, added.end()));
    // The limit is inclusive: 4000 held keys and 96 new ones make 4096 and go on, 97 do not.
    if (lines.keys.size() + added.size() > mostKeys)
        return false;
    if (!added.empty()) {
        const std::optional<GlobalState> read = account.lines(added);
        if (!read)
            return false;
        lines.add(added, *read);
    }
    // Listing order matters: the cursor ends on the last entry's seq, voided or not. An empty
    // listing leaves it where it was.
    for (auto& [seq, document] : batches) {
        lines.memory.cursor = seq;
        if (!document) {
            lines.memory.skipped.insert(seq);
            continue;
        }
        lines.merge(document->state);
        lines.memory.version = std::max(lines.memory.version, document->version);
    }
    return true;
}

// Cancellation is looked at before each listing and each append, and leaves by exception rather
// than through the report.
LinePass::Report LinePass::run(Given given, AccountReader& account, const std::string& now,
                               bool sendMassDeletion, std::stop_token cancel) const {
    Report report;
    if (given.keys.size() > mostKeys || !std::ranges::all_of(given.keys, isOrdinaryKey))
        return report;
    const std::optional<GlobalState> accountLines = account.lines(given.keys);
    if (!accountLines || !canStart(given, *accountLines, sendMassDeletion))
        return report;
    // The memory is moved out of `given` here, so the steps below must use lines.memory. The given
    // lines are copied twice, once as the fixed reference and once as the side that merges.
    Lines lines{given.keys, given.lines, given.lines, *accountLines, std::move(given.memory), {}};
    addOpenThings(lines.state, lines.openThings);
    addOpenThings(lines.account, lines.openThings);

    throwIfCancelled(cancel);
    JournalListing listing = storage_.list(lines.memory.cursor);
    report.serverDate = listing.serverDate;
    // No appended seqs are passed, so entries from other devices are welcome here. Missing lines
    // are checked again because the merges and added keys may have changed either side.
    if (!isUnchanged(lines.memory, listing, std::nullopt) ||
        !readBatches(listing, lines, account) || lacksSomeLine(lines.state, lines.account))
        return report;
    // Taken after the merge, so that only what the state still has beyond the updated account is
    // sent.
    const GlobalState changed = changedLines(lines.state, lines.account);
    if (lineCount(changed) > 0) {
        report.sent = static_cast<std::int64_t>(lineCount(changed));
        std::vector<std::int64_t> appended;
        for (const std::string& document : whole_.batches(changed, now)) {
            throwIfCancelled(cancel);
            appended.push_back(storage_.append(document));
            // Set at once after an append, so that a return further down still tells the whole
            // pass that batches are in the journal.
            report.appended = true;
            ++report.sentBatches;
        }
        throwIfCancelled(cancel);
        // The cursor already stands past the first listing, so this one should hold exactly the
        // batches just appended. They reach the account side by being read back, not by being
        // assumed.
        listing = storage_.list(lines.memory.cursor);
        if (!isUnchanged(lines.memory, listing, appended) || !readBatches(listing, lines, account))
            return report;
    }
    // An open occurrence of the same thing outside the keys could meet one inside them, which
    // these lines cannot show. No answer from the reader ends the pass just like a yes.
    if (!lines.openThings.empty()) {
        const std::optional<bool> elsewhere =
            account.holdsOpenOccurrence(lines.openThings, lines.keys);
        if (!elsewhere || *elsewhere)
            return report;
    }
    report.snapshotDue = JournalPass::snapshotDue(settings_, lines.memory.cursor, listing);
    report.received = changedLines(lines.state, lines.given);
    // Both the comparison and the received lines need the sides intact, so they come before the
    // moves below; likewise snapshotDue reads the cursor before the memory is moved.
    report.leavesSameLines = holdSameLines(lines.state, lines.account);
    report.keys = std::move(lines.keys);
    report.accountLines = std::move(lines.account);
    report.memory = std::move(lines.memory);
    report.done = true;
    return report;
}

// Scans the occurrences in turn and rebuilds each candidate's line key to test it against
// `outside`.
bool LinePass::holdsOpenOccurrence(const GlobalState& account, const std::set<std::string>& things,
                                   const std::set<std::string>& outside) {
    for (const auto& [id, record] : account.occurrences)
        if (record.value.occurrence.isOpen() && things.contains(record.value.trackerId) &&
            !outside.contains(recordLineKey("occurrences", id)))
            return true;
    return false;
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
    // An empty opaque collection equals an absent one. Both directions are walked, since a
    // collection held only by `other` would go unseen in the first loop.
    for (const auto& collection : one.opaque)
        same = same && (collection.second.empty() || holdsUndecoded(other, collection));
    for (const auto& collection : other.opaque)
        same = same && (collection.second.empty() || holdsUndecoded(one, collection));
    return same;
}

} // namespace norvalle
