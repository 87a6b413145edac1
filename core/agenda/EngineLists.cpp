#include "core/agenda/DoneTimeGathering.hpp"
#include "core/agenda/Lists.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/HistoryPrefetch.hpp"
#include "core/text/TextHead.hpp"

#include <algorithm>
#include <memory_resource>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace norvalle {

namespace {

using Engine::ListedThing;
using View = ListedThing::View;
using Things = std::vector<View>;

bool isActionable(Status status) {
    return status == Status::toBook || status == Status::toDo || status == Status::overdue;
}

// Every list test below depends on the thing alone, and all places of one
// tracker id hold the same thing, so testing each place stands for testing the
// id.
bool toPlace(const View& thing) {
    return isActionable(thing.cycle->status) && !thing.cycle->snoozed;
}

bool upcoming(const View& thing) {
    const Cycle& cycle = *thing.cycle;
    return (cycle.status == Status::scheduled && cycle.urgency == Urgency::month) ||
           (isActionable(cycle.status) && cycle.snoozed);
}

bool inMoment(const View& thing) {
    return toPlace(thing) || thing.cycle->status == Status::needsInput;
}

// The things to list, each with its completions gathered beside it (while its
// occurrences are still in the cache when it comes from an input).
struct Listing {
    Things things;
    Engine::DoneTimeGathering done;

    // Room for the things. The completions grow as they come: room for one per
    // occurrence would mostly lie unused and enlarge every listing's heap.
    Listing(std::size_t thingCount, CalendarDate today) : done(today) {
        things.reserve(thingCount);
        done.reserve(thingCount);
    }

    void add(View thing) {
        things.push_back(thing);
        done.add(thing);
    }
};

// The positions of the things stably sorted on tracker and cycle, each place
// then taken by the first thing of its tracker id.
std::vector<std::size_t> agendaOrder(const Things& things) {
    // Sorted as packed ranks and text heads beside the positions, the texts read
    // only where the heads leave the order open; the position last keeps the
    // sort stable. The keys themselves are made again where the texts are read,
    // which few pairs need, rather than kept for every thing.
    struct Ranked {
        std::uint64_t rank;
        TextHead person;
        TextHead title;
        std::size_t position;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(things.size());
    for (std::size_t position = 0; position < things.size(); ++position) {
        const ListedThing::OrderKey key(*things[position].tracker, *things[position].cycle);
        ranked.push_back({key.rank(), key.personHead(), key.titleHead(), position});
    }
    const auto keyAt = [&](std::size_t position) {
        return ListedThing::OrderKey(*things[position].tracker, *things[position].cycle);
    };
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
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
                return a.position < b.position;
            }
        }
        if (const int order = keyAt(a.position).compareTexts(keyAt(b.position)); order != 0) {
            return order < 0;
        }
        return a.position < b.position;
    });
    std::vector<std::size_t> order;
    order.reserve(ranked.size());
    for (const Ranked& entry : ranked) {
        order.push_back(entry.position);
    }
    // firstOf[p] is the position of the first thing with thing p's tracker id.
    // The map's nodes come from one buffer, freed at once.
    std::pmr::monotonic_buffer_resource nodes;
    std::pmr::unordered_map<std::string_view, std::size_t> firstById(&nodes);
    firstById.reserve(things.size());
    std::vector<std::size_t> firstOf(things.size());
    for (std::size_t position = 0; position < things.size(); ++position) {
        firstOf[position] = firstById.emplace(things[position].tracker->id, position).first->second;
    }
    for (std::size_t& position : order) {
        position = firstOf[position];
    }
    return order;
}

template <class Keep> std::vector<std::string> idsWhere(const Things& things, Keep keep) {
    // Counted first so that the ids are copied once, never moved by growth.
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(std::count_if(things.begin(), things.end(), keep)));
    for (const View& thing : things) {
        if (keep(thing)) {
            ids.push_back(thing.tracker->id);
        }
    }
    return ids;
}

std::vector<std::string> bandIds(const Things& placed, const Things& coming) {
    std::vector<std::string> bookmarked;
    std::vector<std::string> others;
    for (const Things* part : {&placed, &coming}) {
        for (const View& thing : *part) {
            (thing.cycle->bookmarked ? bookmarked : others).push_back(thing.tracker->id);
        }
    }
    bookmarked.insert(bookmarked.end(), others.begin(), others.end());
    return bookmarked;
}

std::vector<std::string> plannedIds(const Things& ordered, CalendarDate today) {
    // Sorted in the order of Lists::plannedPrecedes as packed keys, the cycles
    // read again only where two times' heads leave the order open.
    struct Planned {
        std::int64_t day;
        TextHead time;
        std::size_t position;
    };
    std::vector<Planned> booked;
    for (std::size_t position = 0; position < ordered.size(); ++position) {
        const Cycle& cycle = *ordered[position].cycle;
        if (cycle.status == Status::booked) {
            booked.push_back({cycle.appointmentDate.value_or(today).dayNumber,
                              TextHead(cycle.appointmentTime ? *cycle.appointmentTime : ""),
                              position});
        }
    }
    std::sort(booked.begin(), booked.end(), [&](const Planned& a, const Planned& b) {
        if (a.day != b.day) {
            return a.day < b.day;
        }
        if (a.time != b.time) {
            return a.time < b.time;
        }
        if (a.time.isLong()) {
            return Lists::plannedPrecedes(*ordered[a.position].cycle, a.position,
                                          *ordered[b.position].cycle, b.position, today);
        }
        return a.position < b.position;
    });
    std::vector<std::string> ids;
    ids.reserve(booked.size());
    for (const Planned& entry : booked) {
        ids.push_back(ordered[entry.position].tracker->id);
    }
    return ids;
}

Lists::Coming comingLists(const Things& later) {
    Lists::Coming coming;
    for (const View& thing : later) {
        const std::optional<Urgency> urgency = thing.cycle->urgency;
        if (upcoming(thing) || (urgency && *urgency <= Urgency::month)) {
            coming.soon.push_back(thing.tracker->id);
        } else if (urgency == Urgency::quarter) {
            coming.quarter.push_back(thing.tracker->id);
        } else if (urgency == Urgency::later) {
            coming.later.push_back(thing.tracker->id);
        }
    }
    return coming;
}

Lists::Headline headlineOf(const Things& placed, const Things& coming) {
    Lists::Headline headline;
    headline.toPlace = static_cast<std::int64_t>(placed.size());
    headline.late = std::count_if(placed.begin(), placed.end(), [](const View& thing) {
        return thing.cycle->status == Status::overdue;
    });
    for (const View& thing : coming) {
        const std::optional<CalendarDate> date = thing.cycle->actionDate;
        if (date && (!headline.nextDate || *date < *headline.nextDate)) {
            headline.nextId = thing.tracker->id;
            headline.nextDate = date;
        }
    }
    return headline;
}

Things filtered(const Things& things, bool (*keep)(const View&)) {
    Things kept;
    std::copy_if(things.begin(), things.end(), std::back_inserter(kept), keep);
    return kept;
}

std::vector<std::string> idsWithUrgency(std::initializer_list<Urgency> urgencies,
                                        const Things& things) {
    return idsWhere(things, [&](const View& thing) {
        return thing.cycle->urgency && std::find(urgencies.begin(), urgencies.end(),
                                                 *thing.cycle->urgency) != urgencies.end();
    });
}

Lists listsOf(Listing&& listing, CalendarDate today) {
    const std::vector<std::size_t> positions = agendaOrder(listing.things);
    Things ordered;
    ordered.reserve(positions.size());
    for (std::size_t position : positions) {
        ordered.push_back(listing.things[position]);
    }
    const Things placed = filtered(ordered, &toPlace);
    const Things coming = filtered(ordered, &upcoming);
    const Things later = filtered(ordered, [](const View& thing) {
        return !toPlace(thing) && (thing.cycle->urgency || upcoming(thing));
    });

    Lists result;
    result.toPlace = idsWhere(placed, [](const View&) { return true; });
    result.upcoming = idsWhere(coming, [](const View&) { return true; });
    result.bands = bandIds(placed, coming);
    result.coming = comingLists(later);
    result.moment = result.toPlace;
    const std::vector<std::string> waiting = idsWhere(
        ordered, [](const View& thing) { return thing.cycle->status == Status::needsInput; });
    result.moment.insert(result.moment.end(), waiting.begin(), waiting.end());
    result.planned = plannedIds(ordered, today);
    result.estimated = idsWhere(later, [](const View& thing) {
        return !inMoment(thing) && thing.cycle->status != Status::booked;
    });
    result.todo.now = idsWithUrgency({Urgency::late, Urgency::now}, ordered);
    result.todo.month = idsWithUrgency({Urgency::month}, ordered);
    result.todo.quarter = idsWithUrgency({Urgency::quarter}, ordered);
    result.todo.later = idsWithUrgency({Urgency::later}, ordered);
    result.done = std::move(listing.done).newestFirst(positions);
    result.year = idsWhere(ordered, [](const View& thing) {
        return thing.cycle->status != Status::ended && thing.cycle->status != Status::dismissed;
    });
    result.actionable = static_cast<std::int64_t>(placed.size() + waiting.size());
    result.headline = headlineOf(placed, coming);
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
    Things views;
    views.reserve(things.size());
    for (const ListedThing* thing : things) {
        views.push_back(thing->view());
    }
    return idsWithUrgency(urgencies, views);
}

namespace Engine {

Lists lists(const std::vector<ListedThing>& things, CalendarDate today) {
    Listing listing(things.size(), today);
    for (std::size_t index = 0; index < things.size(); ++index) {
        if (index + 1 < things.size()) {
            prefetchHistory(things[index + 1].occurrences);
        }
        listing.add(things[index].view());
    }
    return listsOf(std::move(listing), today);
}

Lists lists(const std::vector<EngineInput>& inputs) {
    if (inputs.empty()) {
        return {};
    }
    // The views point into the inputs. The lists read only the done occurrences,
    // and dropping the closed ones leaves those alone, so each input's own
    // occurrences serve as they are.
    const CalendarDate today = inputs.front().today;
    std::vector<Cycle> cycles;
    cycles.reserve(inputs.size());
    Listing listing(inputs.size(), today);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const EngineInput& input = inputs[index];
        if (index + 1 < inputs.size()) {
            prefetchHistory(inputs[index + 1].occurrences);
        }
        try {
            cycles.push_back(cycle(input));
        } catch (const EngineError&) {
            // A thing the engine cannot compute is left out of the lists.
            continue;
        }
        listing.add({&input.tracker, &cycles.back(), &input.occurrences});
    }
    return listsOf(std::move(listing), today);
}

} // namespace Engine

} // namespace norvalle
