#pragma once

// The occurrences and anchors of every thing of a state, grouped by thing in one
// pass over the state, so that building the input of each thing costs what the
// thing holds rather than a scan of the whole state.

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/ThingIndexGroups.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvalle {

class ThingIndex {
public:
    // Refers to the state's records: the state must outlive the index, unchanged.
    explicit ThingIndex(const GlobalState& state);

    // The occurrences of one thing, sorted by occurrence id in the standard text
    // order; empty for a thing without any. Tracker ids match under canonical
    // equivalence, here and in anchors.
    std::vector<Occurrence> occurrences(std::string_view trackerId) const;
    // How many of the thing's occurrences are open, counted without copying them.
    std::size_t openOccurrences(std::string_view trackerId) const;
    // Anchor key to date for one thing; of two anchors with one key, the one whose
    // record id comes last.
    std::map<std::string, CalendarDate> anchors(std::string_view trackerId) const;
    // The engine input of `tracker` on `today` at `now`, with the occurrences and
    // anchors that the two readings above give for its id, found with one look-up.
    EngineInput input(const Tracker& tracker, CalendarDate today,
                      std::optional<LocalDateTime> now) const;
    // Makes `input` what input() gives, reusing the storage it holds.
    void fillInput(const Tracker& tracker, CalendarDate today, std::optional<LocalDateTime> now,
                   EngineInput& input) const;

    // Keeping the index through a change of a few records, at the cost of the records
    // named rather than of the whole state: before the change, forget the occurrence and
    // anchor records under the given record ids as the state holds them then; after it,
    // remember them as the state holds them now. The index then reads as a new index of
    // the changed state, provided the change touched no other occurrence or anchor
    // record. Ids without a record are passed over.
    void forget(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                const std::set<std::string>& anchorIds);
    void remember(const GlobalState& state, const std::set<std::string>& occurrenceIds,
                  const std::set<std::string>& anchorIds);

private:
    using AnchorEntry = StampedMap<AnchorRecord>::value_type;
    using Group = ThingIndexGroups<Occurrence>::Group;

    // Looks a key up by its text, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::optional<Group> find(std::string_view trackerId) const;
    // The group of the thing, added when it has none yet.
    Group groupAdding(std::string_view trackerId);
    std::vector<Occurrence> occurrencesOf(std::optional<Group> group) const;
    std::map<std::string, CalendarDate> anchorsOf(std::optional<Group> group) const;

    // The composed form of each tracker id to the number of its group.
    std::unordered_map<std::string, Group, KeyHash, std::equal_to<>> groups_;
    // Each group's occurrences sorted as occurrences() gives them.
    ThingIndexGroups<Occurrence> occurrences_;
    // Each group's anchors in the state's order (by record id), so that a key anchored
    // twice keeps the last.
    ThingIndexGroups<AnchorEntry> anchors_;
};

} // namespace norvalle
