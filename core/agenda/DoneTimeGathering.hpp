#pragma once

#include "core/agenda/DoneTime.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace norvalle::Engine {

// The completions that doneTimes keeps, gathered thing by thing and handed out
// newest first. Gathering keeps only the days and the id texts, packed side by
// side, so that putting many completions in order reads little memory; each
// DoneTime is made once, in its place.
class DoneTimeGathering {
public:
    explicit DoneTimeGathering(CalendarDate today);

    void reserve(std::size_t thingCount);
    // Adds the thing's completions: its recorded ones in their order, then its
    // presumed one. The things are counted from 0 in the order they are added.
    void add(const ListedThing::View& thing);

    // The completions of the things at the positions newest first; on one day
    // in the order of the positions. A position may come more than once.
    std::vector<DoneTime> newestFirst(const std::vector<std::size_t>& positions) const;
    // Every thing's completions newest first, on one day in the order added.
    std::vector<DoneTime> newestFirst() const;

private:
    // A piece of `texts_`, which stays below 4 GiB.
    struct Text {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    struct Completion {
        std::int64_t day;
        // The occurrence's id; empty for the presumed completion.
        Text id;
        std::uint32_t thing;
        bool isPresumed;
    };
    struct Thing {
        Text trackerId;
        // This thing's completions end here and begin where the previous one's end.
        std::size_t completionsEnd;
    };

    Text kept(const std::string& text);
    std::string_view textOf(Text text) const;
    DoneTime doneTime(const Completion& completion) const;

    // Completions on this day or before are too old.
    CalendarDate cutoff_;
    CalendarDate today_;
    std::vector<char> texts_;
    std::vector<Completion> completions_;
    std::vector<Thing> things_;
};

} // namespace norvalle::Engine
