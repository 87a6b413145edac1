#pragma once

#include "core/agenda/DoneTime.hpp"
#include "core/agenda/DoneTimes.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle::Engine {

// The completions that doneTimes keeps, gathered thing by thing and handed out
// newest first. Gathering copies the id texts side by side while each thing's
// occurrences are still in the cache, and keeps only the days and where the texts
// lie, so that putting many completions in order reads little memory; the lists
// handed out share those texts.
class DoneTimeGathering {
public:
    explicit DoneTimeGathering(CalendarDate today);

    void reserve(std::size_t thingCount);
    // Adds the thing's completions: its recorded ones in their order, then its
    // presumed one. The things are counted from 0 in the order they are added.
    void add(const ListedThing::View& thing);
    // Adds the things of other, gathered on the same day, after this one's.
    void append(DoneTimeGathering&& other);
    // Starts loading the ids of the recorded completions that add will copy from
    // these occurrences, whose leading fields are at hand: called before the
    // thing's cycle is worked out, it lets that work hide the wait.
    void prefetchIds(const std::vector<Occurrence>& occurrences) const;

    // The tracker id of the thing at position, among the gathered texts, valid
    // until the next add.
    std::string_view trackerId(std::size_t position) const {
        return texts_.text(things_[position].trackerId);
    }

    // The completions of the things at the positions newest first; on one day
    // in the order of the positions. A position may come more than once.
    // Hands the gathered texts over: the gathering is spent.
    DoneTimes newestFirst(const std::vector<std::size_t>& positions) &&;
    // Every thing's completions newest first, on one day in the order added.
    DoneTimes newestFirst() &&;

private:
    bool keeps(const Occurrence& occurrence) const {
        return occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff_ &&
               *occurrence.completedOn <= today_;
    }

    struct Completion {
        std::int64_t day;
        // The occurrence's id; absent for the presumed completion.
        std::optional<DoneTimes::Text> id;
    };
    struct Thing {
        DoneTimes::Text trackerId;
        // This thing's completions end here and begin where the previous one's end.
        std::size_t completionsEnd;
    };

    // The completions of the thing at position.
    std::pair<const Completion*, const Completion*> completionsOf(std::size_t position) const;
    // Hands the completions of the things at the positions out, counting the
    // days from the newest one back.
    DoneTimes countedNewestFirst(const std::vector<std::size_t>& positions, std::size_t count) &&;
    DoneTimes comparedNewestFirst(const std::vector<std::size_t>& positions) &&;

    // Completions on this day or before are too old.
    CalendarDate cutoff_;
    CalendarDate today_;
    // The oldest and newest day of the gathered completions.
    std::int64_t oldest_;
    std::int64_t newest_;
    // Holds the texts only.
    DoneTimes texts_;
    std::vector<Completion> completions_;
    std::vector<Thing> things_;
};

} // namespace norvalle::Engine
