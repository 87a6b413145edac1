// Keeping the line keys the state wrote, and telling those written since a revision.
#include "app/model/state/StateChanges.hpp"

#include "core/journal/BookLine.hpp"

namespace norvalle {

void StateChanges::noteEdit(std::int64_t revision, const LineKeys& keys) {
    latest_ = revision;
    // A single batch over the bound never enters the map; an ask at this same revision still
    // succeeds, with no keys.
    if (keys.size() > keyBound) {
        forgetThrough(revision);
        return;
    }
    for (const std::string& key : keys)
        lastWritten_.insert_or_assign(key, revision);
    // The bound counts distinct keys gathered over several edits, so many small edits can reach it
    // too.
    if (lastWritten_.size() > keyBound)
        forgetThrough(revision);
}

void StateChanges::noteWhole(std::int64_t revision) {
    latest_ = revision;
    forgetThrough(revision);
}

std::optional<LineKeys> StateChanges::since(std::int64_t revision) {
    if (revision < knownAfter_ || revision > latest_)
        return std::nullopt;
    // The driver asks again at this revision or a later one only.
    knownAfter_ = revision;
    LineKeys keys;
    for (auto written = lastWritten_.begin(); written != lastWritten_.end();) {
        // With a written at 5 and b at 8, since(5) erases a and gives {b}; a later since(4) gives
        // none, as knownAfter_ is then 5.
        if (written->second <= revision) {
            written = lastWritten_.erase(written);
            continue;
        }
        // The map is walked in ascending key order, so the end is the right insertion hint.
        keys.insert(keys.end(), written->first);
        ++written;
    }
    return keys;
}

void StateChanges::forgetThrough(std::int64_t revision) {
    lastWritten_.clear();
    knownAfter_ = revision;
}

SyncDriver::LinesSince StateChanges::linesSince(const GlobalState& state, std::int64_t revision,
                                                std::optional<std::int64_t> seen) {
    SyncDriver::LinesSince lines{revision, std::nullopt, {}};
    if (seen)
        lines.keys = since(*seen);
    // An empty key set still counts as an answer; only a missing one leaves the lines unfilled.
    if (lines.keys)
        lines.lines = restricted(state, *lines.keys);
    return lines;
}

} // namespace norvalle
