#include "core/agenda/ListingRows.hpp"
#include "core/agenda/Lists.hpp"
#include "core/base/ChunkedWork.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/HistoryPrefetch.hpp"
#include "core/text/TextHead.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <memory_resource>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

namespace norvalle {

namespace {

using Engine::ListedThing;
using Engine::ListingRows;
using Row = ListingRows::Row;

bool isActionable(Status status) {
    return status == Status::toBook || status == Status::toDo || status == Status::overdue;
}

// Every list test below depends on the thing alone, and all places of one
// tracker id hold the same thing, so testing each place stands for testing the
// id.
bool toPlace(const Row& row) {
    return isActionable(row.status) && !row.snoozed;
}

bool upcoming(const Row& row) {
    return (row.status == Status::scheduled && row.urgency == Urgency::month) ||
           (isActionable(row.status) && row.snoozed);
}

bool inMoment(const Row& row) {
    return toPlace(row) || row.status == Status::needsInput;
}

// Not to place now, but coming: the coming and estimated lists are drawn from these.
bool comesLater(const Row& row) {
    return !toPlace(row) && (row.urgency || upcoming(row));
}

// The places of the agenda order: the things stably sorted on tracker and cycle,
// each place then taken by the first thing of its tracker id.
std::vector<std::size_t> agendaOrder(ListingRows& rows) {
    // Sorted as packed ranks and text heads, the texts read only where the heads
    // leave the order open; the thing's index last keeps the sort stable.
    using SortKey = ListingRows::SortKey;
    std::vector<SortKey>& keys = rows.sortKeys();
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.person != b.person) {
            return a.person < b.person;
        }
        if (!a.person.isLong()) {
            // The persons are equal.
            if (a.title != b.title) {
                return a.title < b.title;
            }
            if (!a.title.isLong()) {
                return a.thing < b.thing;
            }
        }
        if (const int order =
                ListedThing::OrderKey::compareTexts(rows.tracker(a.thing), rows.tracker(b.thing));
            order != 0) {
            return order < 0;
        }
        return a.thing < b.thing;
    });
    // firstOf[t] is the first thing with thing t's tracker id. The map's nodes
    // come from one buffer, freed at once.
    std::pmr::monotonic_buffer_resource nodes;
    std::pmr::unordered_map<std::string_view, std::size_t> firstById(&nodes);
    firstById.reserve(rows.size());
    std::vector<std::size_t> firstOf(rows.size());
    for (std::size_t thing = 0; thing < rows.size(); ++thing) {
        firstOf[thing] = firstById.emplace(rows.id(thing), thing).first->second;
    }
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const SortKey& key : keys) {
        order.push_back(firstOf[key.thing]);
    }
    return order;
}

// The lists a place of the agenda order goes to, one bit each.
enum Member : unsigned {
    toPlaceList,
    upcomingList,
    // The bands: bookmarked things to place, then bookmarked upcoming ones, then
    // the others to place, then the other upcoming ones.
    bandsMarkedPlaced,
    bandsMarkedComing,
    bandsOtherPlaced,
    bandsOtherComing,
    comingSoon,
    comingQuarter,
    comingLater,
    // The moment: the things to place, then those waiting for input.
    momentPlaced,
    momentWaiting,
    estimatedList,
    todoNow,
    todoMonth,
    todoQuarter,
    todoLater,
    yearList,
    memberCount,
};

std::uint32_t membersOf(const Row& row) {
    std::uint32_t members = 0;
    const auto set = [&](Member member, bool condition) {
        members |= std::uint32_t{condition} << member;
    };
    const bool placed = toPlace(row);
    const bool coming = upcoming(row);
    const bool later = comesLater(row);
    const std::optional<Urgency> urgency = row.urgency;
    set(toPlaceList, placed);
    set(upcomingList, coming);
    set(bandsMarkedPlaced, row.bookmarked && placed);
    set(bandsMarkedComing, row.bookmarked && coming);
    set(bandsOtherPlaced, !row.bookmarked && placed);
    set(bandsOtherComing, !row.bookmarked && coming);
    const bool soon = coming || (urgency && *urgency <= Urgency::month);
    set(comingSoon, later && soon);
    set(comingQuarter, later && !soon && urgency == Urgency::quarter);
    set(comingLater, later && !soon && urgency == Urgency::later);
    set(momentPlaced, placed);
    set(momentWaiting, row.status == Status::needsInput);
    set(estimatedList, later && !inMoment(row) && row.status != Status::booked);
    set(todoNow, urgency == Urgency::late || urgency == Urgency::now);
    set(todoMonth, urgency == Urgency::month);
    set(todoQuarter, urgency == Urgency::quarter);
    set(todoLater, urgency == Urgency::later);
    set(yearList, row.status != Status::ended && row.status != Status::dismissed);
    return members;
}

// Where the ids of one member go: the next free place of a list made to its
// full size, so that lists joined of several members are filled in one pass.
struct Slot {
    std::vector<std::string>* list;
    std::size_t next;
};

std::vector<std::string> plannedIds(const ListingRows& rows,
                                    const std::vector<std::size_t>& order) {
    // Sorted in the order of Lists::plannedPrecedes as packed keys, the whole
    // times read only where two heads agree and are long.
    struct Planned {
        std::int64_t day;
        TextHead time;
        std::size_t place;
        const ListingRows::Booking* booking;
    };
    std::vector<Planned> booked;
    for (std::size_t place = 0; place < order.size(); ++place) {
        const Row& row = rows.row(order[place]);
        if (row.status == Status::booked) {
            const ListingRows::Booking& booking = rows.booking(row);
            booked.push_back({booking.day, booking.time, place, &booking});
        }
    }
    std::sort(booked.begin(), booked.end(), [](const Planned& a, const Planned& b) {
        if (a.day != b.day) {
            return a.day < b.day;
        }
        if (a.time != b.time) {
            return a.time < b.time;
        }
        if (a.time.isLong()) {
            if (const int order = a.booking->timeText().compare(b.booking->timeText());
                order != 0) {
                return order < 0;
            }
        }
        return a.place < b.place;
    });
    std::vector<std::string> ids;
    ids.reserve(booked.size());
    for (const Planned& entry : booked) {
        ids.emplace_back(rows.id(order[entry.place]));
    }
    return ids;
}

Lists::Headline headlineOf(const ListingRows& rows, const std::vector<std::size_t>& order) {
    Lists::Headline headline;
    std::optional<std::size_t> next;
    for (std::size_t thing : order) {
        const Row& row = rows.row(thing);
        if (toPlace(row)) {
            ++headline.toPlace;
            headline.late += row.status == Status::overdue ? 1 : 0;
        } else if (upcoming(row) && row.hasActionDay &&
                   (!next || row.actionDay < rows.row(*next).actionDay)) {
            next = thing;
        }
    }
    if (next) {
        headline.nextId = std::string(rows.id(*next));
        headline.nextDate = CalendarDate{rows.row(*next).actionDay};
    }
    return headline;
}

// Adds the input's thing to the rows under the lasting tracker, equal to the
// input's; a thing the engine cannot compute is left out of the lists.
void addRow(ListingRows& rows, const EngineInput& input, const Tracker& tracker) {
    rows.prefetchIds(input.occurrences);
    Cycle cycle;
    try {
        cycle = Engine::cycle(input);
    } catch (const EngineError&) {
        return;
    }
    rows.add({&tracker, &cycle, &input.occurrences});
}

Lists listsOf(ListingRows&& rows) {
    const std::vector<std::size_t> order = agendaOrder(rows);
    std::vector<std::uint32_t> members;
    members.reserve(order.size());
    std::array<std::size_t, memberCount> counts{};
    for (std::size_t thing : order) {
        const std::uint32_t placeMembers = membersOf(rows.row(thing));
        members.push_back(placeMembers);
        for (unsigned member = 0; member < memberCount; ++member) {
            counts[member] += (placeMembers >> member) & 1U;
        }
    }

    Lists result;
    std::array<Slot, memberCount> slots;
    const auto own = [&](std::vector<std::string>& list, std::initializer_list<Member> parts) {
        std::size_t size = 0;
        for (Member part : parts) {
            slots[part] = {&list, size};
            size += counts[part];
        }
        list.resize(size);
    };
    own(result.toPlace, {toPlaceList});
    own(result.upcoming, {upcomingList});
    own(result.bands, {bandsMarkedPlaced, bandsMarkedComing, bandsOtherPlaced, bandsOtherComing});
    own(result.coming.soon, {comingSoon});
    own(result.coming.quarter, {comingQuarter});
    own(result.coming.later, {comingLater});
    own(result.moment, {momentPlaced, momentWaiting});
    own(result.estimated, {estimatedList});
    own(result.todo.now, {todoNow});
    own(result.todo.month, {todoMonth});
    own(result.todo.quarter, {todoQuarter});
    own(result.todo.later, {todoLater});
    own(result.year, {yearList});
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::string_view id = rows.id(order[place]);
        for (std::uint32_t placeMembers = members[place]; placeMembers != 0;
             placeMembers &= placeMembers - 1) {
            Slot& slot = slots[static_cast<std::size_t>(std::countr_zero(placeMembers))];
            (*slot.list)[slot.next++].assign(id);
        }
    }
    result.planned = plannedIds(rows, order);
    result.actionable = static_cast<std::int64_t>(result.moment.size());
    result.headline = headlineOf(rows, order);
    result.done = std::move(rows).doneTimes(order);
    return result;
}

} // namespace

bool Lists::plannedPrecedes(const Cycle& a, std::size_t aPosition, const Cycle& b,
                            std::size_t bPosition, CalendarDate today) {
    const CalendarDate aDay = a.appointmentDate.value_or(today);
    const CalendarDate bDay = b.appointmentDate.value_or(today);
    if (aDay != bDay) {
        return aDay < bDay;
    }
    // Byte order of UTF-8 is code point order.
    const std::string_view aTime = a.appointmentTime ? std::string_view(*a.appointmentTime) : "";
    const std::string_view bTime = b.appointmentTime ? std::string_view(*b.appointmentTime) : "";
    if (aTime != bTime) {
        return aTime < bTime;
    }
    return aPosition < bPosition;
}

std::vector<std::string> Lists::ids(std::initializer_list<Urgency> urgencies,
                                    const std::vector<const Engine::ListedThing*>& things) {
    std::vector<std::string> ids;
    for (const ListedThing* thing : things) {
        const std::optional<Urgency> urgency = thing->cycle.urgency;
        if (urgency && std::find(urgencies.begin(), urgencies.end(), *urgency) != urgencies.end()) {
            ids.push_back(thing->tracker.id);
        }
    }
    return ids;
}

namespace Engine {

Lists lists(const std::vector<ListedThing>& things, CalendarDate today) {
    std::vector<ListedThing::View> views;
    views.reserve(things.size());
    for (const ListedThing& thing : things) {
        views.push_back(thing.view());
    }
    return lists(views, today);
}

Lists lists(const std::vector<ListedThing::View>& things, CalendarDate today) {
    ListingRows rows(things.size(), today);
    for (std::size_t index = 0; index < things.size(); ++index) {
        if (index + 1 < things.size()) {
            prefetchHistory(*things[index + 1].occurrences);
        }
        rows.add(things[index]);
    }
    return listsOf(std::move(rows));
}

Lists lists(const std::vector<EngineInput>& inputs) {
    if (inputs.empty()) {
        return {};
    }
    // The rows are made while each input is at hand, its cycle read and let go.
    // The lists read only the done occurrences, and dropping the closed ones
    // leaves those alone, so each input's own occurrences serve as they are.
    const CalendarDate today = inputs.front().today;
    ListingRows rows(inputs.size(), today);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const EngineInput& input = inputs[index];
        if (index + 1 < inputs.size()) {
            prefetchHistory(inputs[index + 1].occurrences);
        }
        addRow(rows, input, input.tracker);
    }
    return listsOf(std::move(rows));
}

Lists lists(const ListingInputs& things, CalendarDate today, ListingThreads threads) {
    if (things.size() == 0) {
        return {};
    }
    const ChunkedWork work(things.size(), threads, thingsPerThread);
    // Each chunk's rows in the chunk's slot; each worker fills one input again and again.
    std::vector<std::optional<ListingRows>> chunks(work.chunkCount());
    std::vector<EngineInput> inputs(work.workerCount());
    work.run([&](std::size_t worker, std::size_t chunk, std::size_t begin, std::size_t end) {
        ListingRows& rows = chunks[chunk].emplace(end - begin, today);
        EngineInput& input = inputs[worker];
        for (std::size_t thing = begin; thing < end; ++thing) {
            things.fill(thing, input);
            addRow(rows, input, things.tracker(thing));
        }
    });
    if (chunks.size() == 1) {
        return listsOf(std::move(*chunks.front()));
    }
    // Made for all things at once, so that joining the chunks copies each row once.
    ListingRows rows(things.size(), today);
    for (std::optional<ListingRows>& chunk : chunks) {
        rows.append(std::move(*chunk));
    }
    return listsOf(std::move(rows));
}

} // namespace Engine

} // namespace norvalle
