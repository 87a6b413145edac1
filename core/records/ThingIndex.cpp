#include "core/records/ThingIndex.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Ids are almost always ASCII, which is its own composed form.
std::string groupKey(std::string_view trackerId) {
    return text::isAscii(trackerId) ? std::string(trackerId) : text::composed(trackerId);
}

// The order of a group's occurrences: by id in the standard text order, and ids equal
// under it in the state's (byte) order, as a stable sort of the state's walk leaves them.
bool occurrenceBefore(const Occurrence* a, const Occurrence* b) {
    if (text::canonicallyPrecedes(a->id, b->id))
        return true;
    return !text::canonicallyPrecedes(b->id, a->id) && a->id < b->id;
}

template <class Pointer> void eraseOne(std::vector<Pointer>& pointers, Pointer pointer) {
    if (auto found = std::find(pointers.begin(), pointers.end(), pointer); found != pointers.end())
        pointers.erase(found);
}

} // namespace

ThingIndex::ThingIndex(const GlobalState& state) {
    groups_.reserve(state.trackers.size());
    // The standard text order of ASCII ids is their byte order, and the state's map
    // mostly gives each thing's occurrences in that order already: then no group needs
    // sorting.
    bool sorted = true;
    for (const auto& [id, record] : state.occurrences) {
        const Occurrence& occurrence = record.value.occurrence;
        auto& occurrences = groups_[groupKey(record.value.trackerId)].occurrences;
        sorted = sorted && text::isAscii(occurrence.id) &&
                 (occurrences.empty() || occurrences.back()->id < occurrence.id);
        occurrences.push_back(&occurrence);
    }
    for (const auto& entry : state.anchors) {
        const auto& record = entry.second;
        groups_[groupKey(record.value.trackerId)].anchors.push_back(&entry);
    }
    if (sorted)
        return;
    const auto precedes = [](const Occurrence* a, const Occurrence* b) {
        return text::canonicallyPrecedes(a->id, b->id);
    };
    for (auto& [key, group] : groups_) {
        // Records are mostly stored under their occurrence's id, so most groups come in
        // order already: checking costs one comparison per occurrence, sorting several
        // and a buffer.
        if (!std::is_sorted(group.occurrences.begin(), group.occurrences.end(), precedes))
            std::stable_sort(group.occurrences.begin(), group.occurrences.end(), precedes);
    }
}

const ThingIndex::Group* ThingIndex::find(std::string_view trackerId) const {
    const auto found = groups_.find(groupKey(trackerId));
    return found == groups_.end() ? nullptr : &found->second;
}

std::vector<Occurrence> ThingIndex::occurrences(std::string_view trackerId) const {
    std::vector<Occurrence> result;
    if (const Group* group = find(trackerId)) {
        result.reserve(group->occurrences.size());
        for (const Occurrence* occurrence : group->occurrences) {
            result.push_back(*occurrence);
        }
    }
    return result;
}

std::map<std::string, CalendarDate> ThingIndex::anchors(std::string_view trackerId) const {
    std::map<std::string, CalendarDate> result;
    if (const Group* group = find(trackerId)) {
        for (const AnchorEntry* entry : group->anchors) {
            const AnchorRecord& anchor = entry->second.value;
            result.insert_or_assign(anchor.key, anchor.date);
        }
    }
    return result;
}

void ThingIndex::forget(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                        const std::set<std::string>& anchorIds) {
    for (const std::string& id : occurrenceIds) {
        auto stored = state.occurrences.find(id);
        if (stored == state.occurrences.end())
            continue;
        const OccurrenceRecord& record = stored->second.value;
        if (auto group = groups_.find(groupKey(record.trackerId)); group != groups_.end())
            eraseOne(group->second.occurrences, &record.occurrence);
    }
    for (const std::string& id : anchorIds) {
        auto stored = state.anchors.find(id);
        if (stored == state.anchors.end())
            continue;
        const AnchorEntry* entry = &*stored;
        if (auto group = groups_.find(groupKey(entry->second.value.trackerId));
            group != groups_.end())
            eraseOne(group->second.anchors, entry);
    }
}

void ThingIndex::remember(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                          const std::set<std::string>& anchorIds) {
    for (const std::string& id : occurrenceIds) {
        auto stored = state.occurrences.find(id);
        if (stored == state.occurrences.end())
            continue;
        const OccurrenceRecord& record = stored->second.value;
        auto& occurrences = groups_[groupKey(record.trackerId)].occurrences;
        const Occurrence* pointer = &record.occurrence;
        if (std::find(occurrences.begin(), occurrences.end(), pointer) == occurrences.end())
            occurrences.insert(
                std::lower_bound(occurrences.begin(), occurrences.end(), pointer, occurrenceBefore),
                pointer);
    }
    for (const std::string& id : anchorIds) {
        auto stored = state.anchors.find(id);
        if (stored == state.anchors.end())
            continue;
        const AnchorEntry* entry = &*stored;
        auto& anchors = groups_[groupKey(entry->second.value.trackerId)].anchors;
        if (std::find(anchors.begin(), anchors.end(), entry) == anchors.end())
            anchors.insert(std::lower_bound(anchors.begin(), anchors.end(), entry,
                                            [](const AnchorEntry* a, const AnchorEntry* b) {
                                                return a->first < b->first;
                                            }),
                           entry);
    }
}

} // namespace norvalle
