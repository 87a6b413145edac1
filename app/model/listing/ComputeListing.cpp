// The listing's one engine run over all things.
#include "app/model/listing/ComputeListing.hpp"

#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/ListedThing.hpp"

#include <algorithm>
#include <exception>
#include <numeric>

namespace norvalle {
namespace {

// The state's things in ascending id order (byte order), stably: a record stored
// under another key than its id still takes its place by id.
std::vector<const Tracker*> trackersById(const GlobalState& state) {
    std::vector<const Tracker*> trackers;
    trackers.reserve(state.trackers.size());
    for (const auto& [key, record] : state.trackers)
        trackers.push_back(&record.value);
    std::stable_sort(
        trackers.begin(), trackers.end(),
        [](const Tracker* left, const Tracker* right) { return left->id < right->id; });
    return trackers;
}

// The cycle after the thing's booked appointment; none without an open occurrence
// that has an appointment day (checked here, as the engine would first copy the
// thing to find out) or when the engine refuses it.
std::optional<Cycle> cycleAfterAppointment(const EngineInput& input) {
    const bool booked = std::any_of(input.occurrences.begin(), input.occurrences.end(),
                                    [](const Occurrence& occurrence) {
                                        return occurrence.isOpen() && occurrence.appointmentDate;
                                    });
    if (!booked)
        return std::nullopt;
    try {
        return Engine::cycleAfterAppointment(input);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The positions of the things, stably sorted in the agenda order.
std::vector<std::size_t> agendaOrder(const std::vector<Engine::ListedThing>& things) {
    std::vector<Engine::ListedThing::OrderKey> keys;
    keys.reserve(things.size());
    for (const Engine::ListedThing& thing : things)
        keys.emplace_back(thing.tracker, thing.cycle);
    std::vector<std::size_t> positions(things.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(
        positions.begin(), positions.end(),
        [&keys](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });
    return positions;
}

} // namespace

ComputedListing computeListing(const GlobalState& state, const ThingIndex& index,
                               LocalDateTime now) {
    const CalendarDate today = now.date;
    std::vector<Engine::ListedThing> things;
    things.reserve(state.trackers.size());
    std::map<std::string, Cycle> nextTimes;
    std::vector<ListingRefusal> refusals;

    for (const Tracker* tracker : trackersById(state)) {
        EngineInput input{today, *tracker, index.occurrences(tracker->id),
                          index.anchors(tracker->id), now};
        Cycle cycle;
        try {
            cycle = Engine::cycle(input);
        } catch (const std::exception& refusal) {
            refusals.push_back({tracker->id, refusal.what()});
            continue;
        }
        if (std::optional<Cycle> after = cycleAfterAppointment(input))
            nextTimes.emplace(tracker->id, std::move(*after));
        things.push_back(Engine::ListedThing::make(std::move(input.tracker), std::move(cycle),
                                                   std::move(input.occurrences)));
    }

    Lists lists = Engine::lists(things, today);
    BookingEvents::Display display = BookingEvents::display(things, today, now);
    std::vector<Entry> entries;
    entries.reserve(things.size());
    // The lists and the display are made: the things' parts move into the entries.
    for (std::size_t position : agendaOrder(things))
        entries.push_back({std::move(things[position].tracker), std::move(things[position].cycle)});
    return {
        Listing::of(std::move(entries), std::move(lists), std::move(display), std::move(nextTimes)),
        std::move(refusals)};
}

} // namespace norvalle
