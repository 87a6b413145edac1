/*
 * Answers a window by binary search in two lists sorted by start, one for occurrences up to
 * shortReach and one for longer ones. Changes to occurrences gather until the next query settles
 * them, so a run of changes costs one sorting. Files are told apart by the address of their path,
 * so drop needs the very QString object that was given to put.
 */
#include "app/services/EventTimeIndex.hpp"

#include "app/services/HeldEventFiles.hpp"

#include <algorithm>

namespace norvalle {

namespace {

bool startsBefore(const auto& a, const auto& b) {
    return a.start < b.start;
}

// Whether the reading gives its occurrences for every window: by its rules, or by one held
// apart from its series.
bool isFoundAlways(const HeldEventFile& held) {
    if (held.file)
        return true;
    return held.occurrences &&
           std::any_of(held.occurrences->begin(), held.occurrences->end(),
                       [](const StoreEvent& occurrence) { return occurrence.isApartFromSeries; });
}

} // namespace

void EventTimeIndex::put(const QString& path, const HeldEventFile& held) {
    if (isFoundAlways(held)) {
        always_.insert(&path);
        return;
    }
    if (!held.occurrences)
        return;
    // An end before the start is taken as the start, so that last - start is not negative.
    for (const auto& occurrence : *held.occurrences)
        put_.push_back({*occurrence.start, std::max(*occurrence.start, *occurrence.end), &path});
}

void EventTimeIndex::drop(const QString& path, const HeldEventFile& held) {
    if (isFoundAlways(held)) {
        always_.erase(&path);
        return;
    }
    if (!held.occurrences || held.occurrences->empty())
        return;
    const auto before = put_.size();
    std::erase_if(put_, [&](const Reach& reach) { return reach.path == &path; });
    // Put since the index last settled: taken out already.
    if (put_.size() == before)
        dropped_.insert(&path);
}

void EventTimeIndex::settle() {
    // Drops go first, so a path dropped and put again since the last query loses its old entries
    // and keeps its new ones.
    if (!dropped_.empty()) {
        auto wasDropped = [&](const Reach& reach) { return dropped_.contains(reach.path); };
        std::erase_if(short_, wasDropped);
        std::erase_if(long_, wasDropped);
        dropped_.clear();
    }
    if (put_.empty())
        return;
    for (const auto& reach : put_) {
        auto& index = reach.last - reach.start <= shortReach ? short_ : long_;
        index.push_back(reach);
    }
    put_.clear();
    put_.shrink_to_fit();
    std::stable_sort(short_.begin(), short_.end(), startsBefore<Reach, Reach>);
    std::stable_sort(long_.begin(), long_.end(), startsBefore<Reach, Reach>);
}

std::set<QString> EventTimeIndex::overlapping(Instant from, Instant to) {
    settle();
    std::set<QString> found;
    for (const auto* path : always_)
        found.insert(*path);
    auto collect = [&](const std::vector<Reach>& index, Instant earliest) {
        auto at = std::lower_bound(index.begin(), index.end(), Reach{earliest, {}, nullptr},
                                   startsBefore<Reach, Reach>);
        for (; at != index.end() && at->start < to; ++at)
            if (at->last >= from)
                found.insert(*at->path);
    };
    // A short occurrence that reaches `from` starts at most 32 days earlier: for a window from 1
    // June the walk begins at 30 April. Long ones have no such bound.
    collect(short_, from - shortReach);
    collect(long_, Instant::min());
    return found;
}

} // namespace norvalle
