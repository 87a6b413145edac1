#pragma once

#include "core/agenda/DoneTime.hpp"
#include "core/agenda/DoneTimes.hpp"
#include "core/agenda/ListingInputs.hpp"
#include "core/base/ChunkedWork.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// The id lists that the agenda, the side panel and the to-do screen show, with
// the headline's counters. Every list holds tracker ids.
struct Lists {
    // The things not to place, by how soon they come.
    struct Coming {
        std::vector<std::string> soon;
        std::vector<std::string> quarter;
        std::vector<std::string> later;

        // soon, then quarter, then later.
        std::vector<std::string> all() const;
        bool operator==(const Coming&) const = default;
    };
    // Every thing with an urgency, by urgency (`late` with `now`).
    struct Todo {
        std::vector<std::string> now;
        std::vector<std::string> month;
        std::vector<std::string> quarter;
        std::vector<std::string> later;
        bool operator==(const Todo&) const = default;
    };
    struct Headline {
        std::int64_t toPlace = 0;
        // How many things to place are overdue.
        std::int64_t late = 0;
        // The upcoming thing with the earliest action date, and that date.
        std::optional<std::string> nextId;
        std::optional<CalendarDate> nextDate;
        bool operator==(const Headline&) const = default;
    };

    // Actionable and not snoozed.
    std::vector<std::string> toPlace;
    // Scheduled within the month, or actionable while snoozed.
    std::vector<std::string> upcoming;
    // toPlace and upcoming, bookmarked things first.
    std::vector<std::string> bands;
    Coming coming;
    // Completions of the last twelve months, newest first.
    DoneTimes done;
    // toPlace, then the things waiting for the user's input.
    std::vector<std::string> moment;
    // Booked things in appointment order.
    std::vector<std::string> planned;
    // The coming things neither in moment nor in planned.
    std::vector<std::string> estimated;
    Todo todo;
    // Every thing neither ended nor dismissed.
    std::vector<std::string> year;
    // Things that ask for an action now.
    std::int64_t actionable = 0;
    Headline headline;

    // By appointment day (today when absent), then appointment time as text
    // (empty when absent), then position in the agenda order: a total order.
    static bool plannedPrecedes(const Cycle& a, std::size_t aPosition, const Cycle& b,
                                std::size_t bPosition, CalendarDate today);
    // The ids of the things whose urgency is present and among urgencies.
    static std::vector<std::string> ids(std::initializer_list<Urgency> urgencies,
                                        const std::vector<const Engine::ListedThing*>& things);

    bool operator==(const Lists&) const = default;
};

JSONValue toJSON(const Lists::Coming& coming);
Lists::Coming fromJSON(const JSONValue& json, std::type_identity<Lists::Coming>);
JSONValue toJSON(const Lists::Todo& todo);
Lists::Todo fromJSON(const JSONValue& json, std::type_identity<Lists::Todo>);
JSONValue toJSON(const Lists::Headline& headline);
Lists::Headline fromJSON(const JSONValue& json, std::type_identity<Lists::Headline>);
JSONValue toJSON(const Lists& lists);
Lists fromJSON(const JSONValue& json, std::type_identity<Lists>);

namespace Engine {

// How many threads a listing may use and how many things each takes at a time.
using ListingThreads = WorkThreads;
// Fewer things than this per thread are not worth a thread of their own.
constexpr std::size_t thingsPerThread = 256;

// Sorts the things into the lists; the things may come in any order.
Lists lists(const std::vector<ListedThing>& things, CalendarDate today);
// The same, of things lying elsewhere; each view must stay valid during the call.
Lists lists(const std::vector<ListedThing::View>& things, CalendarDate today);
// Computes each input's cycle first, leaving out those the engine refuses; today
// is the first input's. No inputs give the empty lists.
Lists lists(const std::vector<EngineInput>& inputs);
// The same lists as of all the things' inputs, each input made only while its
// thing is worked on; the work of each thing is spread over threads. The result
// does not depend on the threads.
Lists lists(const ListingInputs& things, CalendarDate today, ListingThreads threads = {});

} // namespace Engine

} // namespace norvalle
