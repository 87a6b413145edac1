/*
 * Answers, for a tracker id, which occurrences and anchors of a state belong to it. The
 * constructor numbers a group for each tracker id as it meets it in the records, fills the two
 * pointer arrays and sorts the occurrences where needed. A reading turns the id into a group
 * number with find and copies or counts what that group's slice points to. Since the slices hold
 * addresses of the state's own records, an edit of those records has to be framed by forget before
 * it and remember after it.
 */
#include "core/records/ThingIndex.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The order of a group's occurrences: by id in the standard text order, and ids equal
// under it in the state's (byte) order, as a stable sort of the state's walk leaves them.
bool occurrenceBefore(const Occurrence* a, const Occurrence* b) {
    if (text::canonicallyPrecedes(a->id, b->id))
        return true;
    // "e" with U+0301 and U+00E9 precede each other neither way, so their bytes decide, 65 before
    // C3. remember does its binary search with this order, so the groups must already be sorted by
    // it.
    return !text::canonicallyPrecedes(b->id, a->id) && a->id < b->id;
}

// Records in the order of a walk over the state, each with the number of its group.
template <class T> struct Walk {
    // add extends both vectors together, so a position in one belongs to the same position in the
    // other, as fill requires.
    std::vector<std::uint32_t> groupOf;
    std::vector<const T*> records;

    explicit Walk(std::size_t size) {
        groupOf.reserve(size);
        records.reserve(size);
    }
    void add(std::uint32_t group, const T* record) {
        groupOf.push_back(group);
        records.push_back(record);
    }
};

} // namespace

ThingIndex::ThingIndex(const GlobalState& state) {
    // An estimate, not a limit: a record whose tracker id has no tracker still gets a group, and a
    // tracker without records gets none.
    groups_.reserve(state.trackers.size());
    // A thing's records mostly follow one another in the state's order: its tracker id
    // is then looked up once for all of them.
    std::string_view trackerId;
    Group group = 0;
    const auto groupOfRecord = [&](const std::string& recordTrackerId) {
        // The check for no groups covers the first record: an empty tracker id would equal the
        // initial empty view and be given group 0 before that exists.
        if (groups_.empty() || recordTrackerId != trackerId) {
            group = groupAdding(recordTrackerId);
            trackerId = recordTrackerId;
        }
        return group;
    };

    // The standard text order of ASCII ids is their byte order, and the state's map
    // mostly gives each thing's occurrences in that order already: then no group needs
    // sorting.
    bool sorted = true;
    std::vector<const Occurrence*> lastOfGroup;
    Walk<Occurrence> occurrences(state.occurrences.size());
    for (const auto& [id, record] : state.occurrences) {
        const Occurrence& occurrence = record.value.occurrence;
        const Group of = groupOfRecord(record.value.trackerId);
        if (of >= lastOfGroup.size())
            lastOfGroup.resize(of + 1, nullptr);
        const Occurrence*& last = lastOfGroup[of];
        // Ids "a", "c" in one group and "b" in another keep this true; a further "b" in the first
        // group makes it false, as does a non-ASCII id. One failure sends every group to the check
        // below.
        sorted =
            sorted && text::isAscii(occurrence.id) && (last == nullptr || last->id < occurrence.id);
        last = &occurrence;
        occurrences.add(of, &occurrence);
    }
    Walk<AnchorEntry> anchors(state.anchors.size());
    // The loop variable has the map's exact value type. With another type it could bind to a
    // temporary, and the address kept would dangle.
    for (const AnchorEntry& entry : state.anchors)
        anchors.add(groupOfRecord(entry.second.value.trackerId), &entry);

    // Both walks are done, so the count includes groups that just anchors brought in. fill
    // replaces the empty slices groupAdding made on the way.
    occurrences_.fill(groups_.size(), occurrences.groupOf, occurrences.records);
    anchors_.fill(groups_.size(), anchors.groupOf, anchors.records);
    if (sorted)
        return;
    const auto precedes = [](const Occurrence* a, const Occurrence* b) {
        return text::canonicallyPrecedes(a->id, b->id);
    };
    for (Group each = 0; each < groups_.size(); ++each) {
        // Records are mostly stored under their occurrence's id, so most groups come in
        // order already: checking costs one comparison per occurrence, sorting several
        // and a buffer.
        const std::span<const Occurrence*> slice = occurrences_.reorderable(each);
        if (!std::is_sorted(slice.begin(), slice.end(), precedes))
            std::stable_sort(slice.begin(), slice.end(), precedes);
    }
}

std::optional<ThingIndex::Group> ThingIndex::find(std::string_view trackerId) const {
    // Ids are almost always ASCII, which is its own composed form.
    const auto found = text::isAscii(trackerId) ? groups_.find(trackerId)
                                                : groups_.find(text::composed(trackerId));
    if (found == groups_.end())
        return std::nullopt;
    return found->second;
}

ThingIndex::Group ThingIndex::groupAdding(std::string_view trackerId) {
    if (const std::optional<Group> found = find(trackerId))
        return *found;
    // Groups are never taken out of groups_, so its size is the next free number: after 0, 1 and 2
    // comes 3. Both arrays get a slice too, which keeps the number valid in each.
    const auto group = static_cast<Group>(groups_.size());
    groups_.emplace(text::isAscii(trackerId) ? std::string(trackerId) : text::composed(trackerId),
                    group);
    occurrences_.addGroup();
    anchors_.addGroup();
    return group;
}

std::vector<Occurrence> ThingIndex::occurrencesOf(std::optional<Group> group) const {
    std::vector<Occurrence> result;
    if (group) {
        const std::span<const Occurrence* const> occurrences = occurrences_[*group];
        result.reserve(occurrences.size());
        for (const Occurrence* occurrence : occurrences)
            result.push_back(*occurrence);
    }
    return result;
}

std::map<std::string, CalendarDate> ThingIndex::anchorsOf(std::optional<Group> group) const {
    std::map<std::string, CalendarDate> result;
    if (group) {
        for (const AnchorEntry* entry : anchors_[*group]) {
            const AnchorRecord& anchor = entry->second.value;
            result.insert_or_assign(anchor.key, anchor.date);
        }
    }
    return result;
}

std::vector<Occurrence> ThingIndex::occurrences(std::string_view trackerId) const {
    return occurrencesOf(find(trackerId));
}

std::size_t ThingIndex::openOccurrences(std::string_view trackerId) const {
    const std::optional<Group> group = find(trackerId);
    if (!group)
        return 0;
    const std::span<const Occurrence* const> occurrences = occurrences_[*group];
    return static_cast<std::size_t>(std::ranges::count_if(
        occurrences, [](const Occurrence* occurrence) { return occurrence->isOpen(); }));
}

std::map<std::string, CalendarDate> ThingIndex::anchors(std::string_view trackerId) const {
    return anchorsOf(find(trackerId));
}

EngineInput ThingIndex::input(const Tracker& tracker, CalendarDate today,
                              std::optional<LocalDateTime> now) const {
    const std::optional<Group> group = find(tracker.id);
    // For an unknown id the group is empty, and both helpers then give empty results instead of
    // failing.
    return EngineInput{today, tracker, occurrencesOf(group), anchorsOf(group), now};
}

void ThingIndex::fillInput(const Tracker& tracker, CalendarDate today,
                           std::optional<LocalDateTime> now, EngineInput& input) const {
    const std::optional<Group> group = find(tracker.id);
    input.today = today;
    input.tracker = tracker;
    input.now = now;
    // Assigned element by element, so that each kept occurrence's texts are reused.
    const std::span<const Occurrence* const> occurrences =
        group ? occurrences_[*group] : std::span<const Occurrence* const>();
    // Going from five occurrences to three, this destroys two, and the loop overwrites the other
    // three in place.
    input.occurrences.resize(occurrences.size());
    for (std::size_t each = 0; each < occurrences.size(); ++each)
        input.occurrences[each] = *occurrences[each];
    // Without this, anchor keys of the thing that `input` described before would remain.
    input.anchors.clear();
    if (group) {
        for (const AnchorEntry* entry : anchors_[*group])
            input.anchors.insert_or_assign(entry->second.value.key, entry->second.value.date);
    }
}

void ThingIndex::forget(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                        const std::set<std::string>& anchorIds) {
    for (const std::string& id : occurrenceIds) {
        const auto stored = state.occurrences.find(id);
        if (stored == state.occurrences.end())
            continue;
        const OccurrenceRecord& record = stored->second.value;
        // The group comes from the tracker id the record has now, the entry from the record's
        // address. After the change either may be different, and the old pointer would stay in the
        // index.
        if (const std::optional<Group> group = find(record.trackerId))
            occurrences_.erase(*group, &record.occurrence);
    }
    for (const std::string& id : anchorIds) {
        const auto stored = state.anchors.find(id);
        if (stored == state.anchors.end())
            continue;
        // Anchors are held by the address of the whole map entry, key included, so that is what
        // must be passed here.
        if (const std::optional<Group> group = find(stored->second.value.trackerId))
            anchors_.erase(*group, &*stored);
    }
}

void ThingIndex::remember(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                          const std::set<std::string>& anchorIds) {
    for (const std::string& id : occurrenceIds) {
        const auto stored = state.occurrences.find(id);
        if (stored == state.occurrences.end())
            continue;
        const OccurrenceRecord& record = stored->second.value;
        const Group group = groupAdding(record.trackerId);
        const std::span<const Occurrence* const> occurrences = occurrences_[group];
        const Occurrence* pointer = &record.occurrence;
        // Keeps a record from being listed twice in its group. Other groups are not searched, so a
        // record that moved to another thing must have been forgotten first. With "a" and "c"
        // held, "b" goes in at position 1, passed as a number because insert may reallocate the
        // array under the span.
        if (std::find(occurrences.begin(), occurrences.end(), pointer) == occurrences.end())
            occurrences_.insert(
                group,
                static_cast<std::size_t>(std::lower_bound(occurrences.begin(), occurrences.end(),
                                                          pointer, occurrenceBefore) -
                                         occurrences.begin()),
                pointer);
    }
    for (const std::string& id : anchorIds) {
        const auto stored = state.anchors.find(id);
        if (stored == state.anchors.end())
            continue;
        const AnchorEntry* entry = &*stored;
        const Group group = groupAdding(entry->second.value.trackerId);
        const std::span<const AnchorEntry* const> anchors = anchors_[group];
        // Placed by record id, as a walk over the state would meet it. Appended instead, an edited
        // record with a lower id would wrongly win over a later one with the same anchor key.
        if (std::find(anchors.begin(), anchors.end(), entry) == anchors.end())
            anchors_.insert(group,
                            static_cast<std::size_t>(
                                std::lower_bound(anchors.begin(), anchors.end(), entry,
                                                 [](const AnchorEntry* a, const AnchorEntry* b) {
                                                     return a->first < b->first;
                                                 }) -
                                anchors.begin()),
                            entry);
    }
}

} // namespace norvalle
