#include "core/records/ThingIndex.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Ids are almost always ASCII, which is its own composed form.
std::string groupKey(std::string_view trackerId) {
    return text::isAscii(trackerId) ? std::string(trackerId) : text::composed(trackerId);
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
    for (const auto& [id, record] : state.anchors) {
        groups_[groupKey(record.value.trackerId)].anchors.push_back(&record.value);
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
        for (const AnchorRecord* anchor : group->anchors) {
            result.insert_or_assign(anchor->key, anchor->date);
        }
    }
    return result;
}

} // namespace norvalle
