#include "core/agenda/Lists.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace norvalle {

namespace {

using Engine::ListedThing;
using Things = std::vector<const ListedThing*>;

bool isActionable(Status status) {
    return status == Status::toBook || status == Status::toDo || status == Status::overdue;
}

// Every list test below depends on the thing alone, and all places of one
// tracker id hold the same thing, so testing each place stands for testing the
// id.
bool toPlace(const ListedThing& thing) {
    return isActionable(thing.cycle.status) && !thing.cycle.snoozed;
}

bool upcoming(const ListedThing& thing) {
    const Cycle& cycle = thing.cycle;
    return (cycle.status == Status::scheduled && cycle.urgency == Urgency::month) ||
           (isActionable(cycle.status) && cycle.snoozed);
}

bool inMoment(const ListedThing& thing) {
    return toPlace(thing) || thing.cycle.status == Status::needsInput;
}

// The things stably sorted on tracker and cycle, each place then taken by the
// first thing of its tracker id.
Things agendaOrder(const std::vector<ListedThing>& things) {
    std::vector<std::size_t> order(things.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ListedThing::precedes(things[a], things[b]);
    });
    std::unordered_map<std::string_view, const ListedThing*> firstById;
    firstById.reserve(things.size());
    for (const ListedThing& thing : things) {
        firstById.emplace(thing.tracker.id, &thing);
    }
    Things ordered;
    ordered.reserve(things.size());
    for (std::size_t index : order) {
        ordered.push_back(firstById.at(things[index].tracker.id));
    }
    return ordered;
}

template <class Keep> std::vector<std::string> idsWhere(const Things& things, Keep keep) {
    std::vector<std::string> ids;
    for (const ListedThing* thing : things) {
        if (keep(*thing)) {
            ids.push_back(thing->tracker.id);
        }
    }
    return ids;
}

std::vector<std::string> bandIds(const Things& placed, const Things& coming) {
    std::vector<std::string> bookmarked;
    std::vector<std::string> others;
    for (const Things* part : {&placed, &coming}) {
        for (const ListedThing* thing : *part) {
            (thing->cycle.bookmarked ? bookmarked : others).push_back(thing->tracker.id);
        }
    }
    bookmarked.insert(bookmarked.end(), others.begin(), others.end());
    return bookmarked;
}

std::vector<std::string> plannedIds(const Things& ordered, CalendarDate today) {
    std::vector<std::size_t> booked;
    for (std::size_t position = 0; position < ordered.size(); ++position) {
        if (ordered[position]->cycle.status == Status::booked) {
            booked.push_back(position);
        }
    }
    std::sort(booked.begin(), booked.end(), [&](std::size_t a, std::size_t b) {
        return Lists::plannedPrecedes(ordered[a]->cycle, a, ordered[b]->cycle, b, today);
    });
    std::vector<std::string> ids;
    ids.reserve(booked.size());
    for (std::size_t position : booked) {
        ids.push_back(ordered[position]->tracker.id);
    }
    return ids;
}

Lists::Coming comingLists(const Things& later) {
    Lists::Coming coming;
    for (const ListedThing* thing : later) {
        const std::optional<Urgency> urgency = thing->cycle.urgency;
        if (upcoming(*thing) || (urgency && *urgency <= Urgency::month)) {
            coming.soon.push_back(thing->tracker.id);
        } else if (urgency == Urgency::quarter) {
            coming.quarter.push_back(thing->tracker.id);
        } else if (urgency == Urgency::later) {
            coming.later.push_back(thing->tracker.id);
        }
    }
    return coming;
}

Lists::Headline headlineOf(const Things& placed, const Things& coming) {
    Lists::Headline headline;
    headline.toPlace = static_cast<std::int64_t>(placed.size());
    headline.late = std::count_if(placed.begin(), placed.end(), [](const ListedThing* thing) {
        return thing->cycle.status == Status::overdue;
    });
    for (const ListedThing* thing : coming) {
        const std::optional<CalendarDate> date = thing->cycle.actionDate;
        if (date && (!headline.nextDate || *date < *headline.nextDate)) {
            headline.nextId = thing->tracker.id;
            headline.nextDate = date;
        }
    }
    return headline;
}

Things filtered(const Things& things, bool (*keep)(const ListedThing&)) {
    Things kept;
    std::copy_if(things.begin(), things.end(), std::back_inserter(kept),
                 [&](const ListedThing* thing) { return keep(*thing); });
    return kept;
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
    return idsWhere(things, [&](const ListedThing& thing) {
        return thing.cycle.urgency && std::find(urgencies.begin(), urgencies.end(),
                                                *thing.cycle.urgency) != urgencies.end();
    });
}

namespace Engine {

Lists lists(const std::vector<ListedThing>& things, CalendarDate today) {
    const Things ordered = agendaOrder(things);
    const Things placed = filtered(ordered, &toPlace);
    const Things coming = filtered(ordered, &upcoming);
    const Things later = filtered(ordered, [](const ListedThing& thing) {
        return !toPlace(thing) && (thing.cycle.urgency || upcoming(thing));
    });

    Lists result;
    result.toPlace = idsWhere(placed, [](const ListedThing&) { return true; });
    result.upcoming = idsWhere(coming, [](const ListedThing&) { return true; });
    result.bands = bandIds(placed, coming);
    result.coming = comingLists(later);
    result.moment = result.toPlace;
    const std::vector<std::string> waiting = idsWhere(
        ordered, [](const ListedThing& thing) { return thing.cycle.status == Status::needsInput; });
    result.moment.insert(result.moment.end(), waiting.begin(), waiting.end());
    result.planned = plannedIds(ordered, today);
    result.estimated = idsWhere(later, [](const ListedThing& thing) {
        return !inMoment(thing) && thing.cycle.status != Status::booked;
    });
    result.todo.now = Lists::ids({Urgency::late, Urgency::now}, ordered);
    result.todo.month = Lists::ids({Urgency::month}, ordered);
    result.todo.quarter = Lists::ids({Urgency::quarter}, ordered);
    result.todo.later = Lists::ids({Urgency::later}, ordered);
    result.done = doneTimes(ordered, today);
    result.year = idsWhere(ordered, [](const ListedThing& thing) {
        return thing.cycle.status != Status::ended && thing.cycle.status != Status::dismissed;
    });
    result.actionable = static_cast<std::int64_t>(placed.size() + waiting.size());
    result.headline = headlineOf(placed, coming);
    return result;
}

Lists lists(const std::vector<EngineInput>& inputs) {
    if (inputs.empty()) {
        return {};
    }
    std::vector<ListedThing> things;
    things.reserve(inputs.size());
    for (const EngineInput& input : inputs) {
        try {
            things.push_back(ListedThing::make(input.tracker, cycle(input), input.occurrences));
        } catch (const EngineError&) {
            // A thing the engine cannot compute is left out of the lists.
        }
    }
    return lists(things, inputs.front().today);
}

} // namespace Engine

} // namespace norvalle
