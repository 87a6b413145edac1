#pragma once

#include "core/records/GlobalState.hpp"
#include "core/records/TimeStamp.hpp"
#include "core/text/UnicodeText.hpp"

#include <optional>
#include <string>
#include <string_view>

// Settles the stamps of one local change so that every record and tombstone it
// writes sorts after every stamp this device already knew for the same key.
namespace norvalle::LocalWrite {

// A (time text, device identifier) pair, ordered by time first, both under the
// standard text order.
struct Stamp {
    std::string_view at;
    std::string_view by;

    friend int compare(const Stamp& a, const Stamp& b) {
        int byTime = text::canonicalCompare(a.at, b.at);
        return byTime != 0 ? byTime : text::canonicalCompare(a.by, b.by);
    }
};

// The time text a write stamped (now, deviceId) must use instead of now, given the
// record and the tombstone the previous state held under its key: one millisecond
// after the latest of their stamps when that one is not less than the write's;
// nothing when the write's stamp already sorts after them (or cannot be moved on).
template <class T>
std::optional<std::string> bumpedStamp(std::string_view now, std::string_view deviceId,
                                       const Stamped<T>* record, const Tombstone* tombstone) {
    std::optional<Stamp> latest;
    if (record != nullptr) {
        latest = Stamp{record->updatedAt, record->updatedBy};
    }
    if (tombstone != nullptr) {
        Stamp deletion{tombstone->deletedAt, tombstone->deletedBy};
        if (!latest || compare(deletion, *latest) > 0) {
            latest = deletion;
        }
    }
    if (!latest || compare(*latest, Stamp{now, deviceId}) < 0) {
        return std::nullopt;
    }
    return stampAfter(latest->at);
}

// Settles the records of one collection and the tombstones under its name and "/".
template <class T>
void settleCollection(StampedMap<T> GlobalState::*collection, std::string_view name,
                      GlobalState& state, const GlobalState& previous, std::string_view now,
                      std::string_view deviceId) {
    auto carriesWriteStamp = [&](std::string_view at, std::string_view by) {
        return text::canonicallyEqual(at, now) && text::canonicallyEqual(by, deviceId);
    };
    const StampedMap<T>& previousRecords = previous.*collection;
    auto previousTombstone = [&](const std::string& key) -> const Tombstone* {
        auto found = previous.tombstones.find(key);
        return found == previous.tombstones.end() ? nullptr : &found->second;
    };
    auto previousRecord = [&](const std::string& key) -> const Stamped<T>* {
        auto found = previousRecords.find(key);
        return found == previousRecords.end() ? nullptr : &found->second;
    };

    for (auto& [key, record] : state.*collection) {
        if (!carriesWriteStamp(record.updatedAt, record.updatedBy)) {
            continue;
        }
        const Stamped<T>* old = previousRecord(key);
        if (old != nullptr && *old == record) {
            continue;
        }
        if (auto at =
                bumpedStamp(now, deviceId, old, previousTombstone(Tombstone::key(name, key)))) {
            record.updatedAt = std::move(*at);
            record.updatedBy = std::string(deviceId);
        }
    }

    std::string prefix = std::string(name) + "/";
    for (auto entry = state.tombstones.lower_bound(prefix);
         entry != state.tombstones.end() && entry->first.starts_with(prefix); ++entry) {
        Tombstone& tombstone = entry->second;
        if (!carriesWriteStamp(tombstone.deletedAt, tombstone.deletedBy)) {
            continue;
        }
        const Tombstone* prev = previousTombstone(entry->first);
        if (prev != nullptr && *prev == tombstone) {
            continue;
        }
        const Stamped<T>* old = previousRecord(entry->first.substr(prefix.size()));
        if (auto at = bumpedStamp(now, deviceId, old, prev)) {
            tombstone.deletedAt = std::move(*at);
            tombstone.deletedBy = std::string(deviceId);
        }
    }
}

// `edited` with the stamps of the write (now, deviceId) settled against `previous`.
// Creates, removes and reorders nothing; opaque records and tombstones of unknown
// collections pass unchanged.
GlobalState apply(const GlobalState& edited, const GlobalState& previous, std::string_view now,
                  std::string_view deviceId);

} // namespace norvalle::LocalWrite
