// The kept parts of the listing's things, computed again thing by thing.
#include "app/model/listing/ListingBasis.hpp"

#include "core/agenda/Lists.hpp"
#include "core/base/ChunkedWork.hpp"
#include "core/bookings/BookingDisplay.hpp"
#include "core/calendar/EngineCycle.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>

namespace norvalle {
namespace {

using TrackerEntry = StampedMap<Tracker>::value_type;

// The state's thing records in ascending id order (byte order), then by key: a record
// stored under another key than its id still takes its place by id.
std::vector<const TrackerEntry*> trackersById(const GlobalState& state) {
    std::vector<const TrackerEntry*> trackers;
    trackers.reserve(state.trackers.size());
    for (const TrackerEntry& entry : state.trackers)
        trackers.push_back(&entry);
    // Stable over the map's key order.
    std::stable_sort(trackers.begin(), trackers.end(),
                     [](const TrackerEntry* left, const TrackerEntry* right) {
                         return left->second.value.id < right->second.value.id;
                     });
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
std::vector<std::size_t>
agendaOrder(const std::vector<std::shared_ptr<const Engine::ListedThing>>& things) {
    std::vector<Engine::ListedThing::OrderKey> keys;
    keys.reserve(things.size());
    for (const auto& thing : things)
        keys.emplace_back(thing->tracker, thing->cycle);
    std::vector<std::size_t> positions(things.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(
        positions.begin(), positions.end(),
        [&keys](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });
    return positions;
}

// The display of one thing; the thing is lent and given back.
BookingEvents::Display displayOf(Engine::ListedThing& thing, LocalDateTime now) {
    std::vector<Engine::ListedThing> one;
    one.push_back(std::move(thing));
    BookingEvents::Display display = BookingEvents::display(one, now.date, now);
    thing = std::move(one.front());
    return display;
}

// The display of all things from each one's part: the display sorts its done moments
// stably over the things' order, which a stable sort of the parts in that order keeps.
BookingEvents::Display joinedDisplay(const std::vector<BookingEvents::Display>& parts) {
    BookingEvents::Display display;
    for (const BookingEvents::Display& part : parts) {
        display.masked.insert(display.masked.end(), part.masked.begin(), part.masked.end());
        display.done.insert(display.done.end(), part.done.begin(), part.done.end());
    }
    std::sort(display.masked.begin(), display.masked.end());
    display.masked.erase(std::unique(display.masked.begin(), display.masked.end()),
                         display.masked.end());
    std::stable_sort(display.done.begin(), display.done.end(),
                     [](const BookingEvents::Done& a, const BookingEvents::Done& b) {
                         if (a.day != b.day)
                             return a.day < b.day;
                         return a.occurrenceId < b.occurrenceId;
                     });
    return display;
}

// What the basis keeps of one thing, worked out without touching the basis, so
// that many things can be worked out at once.
struct ComputedThing {
    // None when the engine refuses the thing, for the reason in refusal.
    std::shared_ptr<const Engine::ListedThing> thing;
    std::optional<Cycle> next;
    BookingEvents::Display display;
    std::string refusal;
};

ComputedThing computeThing(const Tracker& tracker, const ThingIndex& index, LocalDateTime now) {
    EngineInput input = index.input(tracker, now.date, now);
    ComputedThing computed;
    Cycle cycle;
    try {
        cycle = Engine::cycle(input);
    } catch (const std::exception& refusal) {
        computed.refusal = refusal.what();
        return computed;
    }
    computed.next = cycleAfterAppointment(input);
    Engine::ListedThing thing = Engine::ListedThing::make(
        std::move(input.tracker), std::move(cycle), std::move(input.occurrences));
    computed.display = displayOf(thing, now);
    computed.thing = std::make_shared<const Engine::ListedThing>(std::move(thing));
    return computed;
}

} // namespace

ListingBasis::ListingBasis(const GlobalState& state, const ThingIndex& index, LocalDateTime now,
                           Engine::ListingThreads threads)
    : today_(now.date) {
    things_.reserve(state.trackers.size());
    keys_.reserve(state.trackers.size());
    nextTimes_.reserve(state.trackers.size());
    displays_.reserve(state.trackers.size());
    // Each chunk of things worked out on several threads, into vectors its worker makes
    // and fills; then kept in order, each at the end.
    const std::vector<const TrackerEntry*> trackers = trackersById(state);
    const ChunkedWork work(trackers.size(), threads, Engine::thingsPerThread);
    std::vector<std::vector<ComputedThing>> chunks(work.chunkCount());
    work.run([&](std::size_t, std::size_t chunk, std::size_t begin, std::size_t end) {
        chunks[chunk].reserve(end - begin);
        for (std::size_t each = begin; each < end; ++each)
            chunks[chunk].push_back(computeThing(trackers[each]->second.value, index, now));
    });
    std::size_t each = 0;
    for (std::vector<ComputedThing>& chunk : chunks) {
        for (ComputedThing& thing : chunk) {
            const TrackerEntry& entry = *trackers[each++];
            if (!thing.thing) {
                refusals_.insert_or_assign({entry.second.value.id, entry.first},
                                           std::move(thing.refusal));
                continue;
            }
            things_.push_back(std::move(thing.thing));
            keys_.push_back(entry.first);
            nextTimes_.push_back(std::move(thing.next));
            displays_.push_back(std::move(thing.display));
        }
    }
    agendaOrder_ = agendaOrder(things_);
}

void ListingBasis::update(const GlobalState& state, const ThingIndex& index, LocalDateTime now,
                          const ListingTouch& touch) {
    previousPlace_.assign(things_.size(), none);
    for (std::size_t place = 0; place < agendaOrder_.size(); ++place)
        previousPlace_[agendaOrder_[place]] = place;
    changedIds_.clear();
    std::set<std::string> keys = touch.trackerKeys;
    dropTouched(touch, keys);
    for (const std::string& key : keys) {
        const auto found = state.trackers.find(key);
        if (found == state.trackers.end())
            continue;
        changedIds_.insert(found->second.value.id);
        if (const std::optional<std::size_t> place =
                compute(key, found->second.value, index, now)) {
            previousPlace_.insert(previousPlace_.begin() + static_cast<std::ptrdiff_t>(*place),
                                  none);
            placeInAgendaOrder(*place);
        }
    }
}

void ListingBasis::placeInAgendaOrder(std::size_t place) {
    for (std::size_t& position : agendaOrder_) {
        if (position >= place)
            ++position;
    }
    const Engine::ListedThing& placed = *things_[place];
    const Engine::ListedThing::OrderKey key(placed.tracker, placed.cycle);
    const auto comesBefore = [&](std::size_t position) {
        const Engine::ListedThing& thing = *things_[position];
        const Engine::ListedThing::OrderKey other(thing.tracker, thing.cycle);
        return other < key || (!(key < other) && position < place);
    };
    agendaOrder_.insert(std::partition_point(agendaOrder_.begin(), agendaOrder_.end(), comesBefore),
                        place);
}

void ListingBasis::dropTouched(const ListingTouch& touch, std::set<std::string>& keys) {
    constexpr std::size_t dropped = none;
    // Where each thing moves to.
    std::vector<std::size_t> moved(things_.size(), dropped);
    std::size_t kept = 0;
    for (std::size_t position = 0; position < things_.size(); ++position) {
        if (touch.trackerKeys.contains(keys_[position]) ||
            touch.touchesThing(things_[position]->tracker.id)) {
            keys.insert(keys_[position]);
            changedIds_.insert(things_[position]->tracker.id);
            continue;
        }
        if (kept != position) {
            things_[kept] = std::move(things_[position]);
            keys_[kept] = std::move(keys_[position]);
            nextTimes_[kept] = std::move(nextTimes_[position]);
            displays_[kept] = std::move(displays_[position]);
            previousPlace_[kept] = previousPlace_[position];
        }
        moved[position] = kept++;
    }
    things_.resize(kept);
    keys_.resize(kept);
    nextTimes_.resize(kept);
    displays_.resize(kept);
    previousPlace_.resize(kept);
    std::size_t ordered = 0;
    for (std::size_t position : agendaOrder_) {
        if (moved[position] != dropped)
            agendaOrder_[ordered++] = moved[position];
    }
    agendaOrder_.resize(ordered);
    std::erase_if(refusals_, [&](const auto& refusal) {
        const auto& [id, key] = refusal.first;
        if (!touch.trackerKeys.contains(key) && !touch.touchesThing(id))
            return false;
        keys.insert(key);
        changedIds_.insert(id);
        return true;
    });
}

std::optional<std::size_t> ListingBasis::compute(const std::string& key, const Tracker& tracker,
                                                 const ThingIndex& index, LocalDateTime now) {
    ComputedThing computed = computeThing(tracker, index, now);
    if (!computed.thing) {
        refusals_.insert_or_assign({tracker.id, key}, std::move(computed.refusal));
        return std::nullopt;
    }
    // The place of (id, key) among the kept things; at the end while the whole state
    // is computed in order.
    std::size_t place = things_.size();
    if (place > 0 && !(things_.back()->tracker.id < tracker.id ||
                       (things_.back()->tracker.id == tracker.id && keys_.back() < key))) {
        const auto before = [&](std::size_t position) {
            const std::string& id = things_[position]->tracker.id;
            return id < tracker.id || (id == tracker.id && keys_[position] < key);
        };
        std::size_t low = 0;
        std::size_t high = things_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(middle))
                low = middle + 1;
            else
                high = middle;
        }
        place = low;
    }
    const auto at = static_cast<std::ptrdiff_t>(place);
    displays_.insert(displays_.begin() + at, std::move(computed.display));
    things_.insert(things_.begin() + at, std::move(computed.thing));
    keys_.insert(keys_.begin() + at, key);
    nextTimes_.insert(nextTimes_.begin() + at, std::move(computed.next));
    return place;
}

ComputedListing ListingBasis::listing() const {
    std::vector<Entry> entries;
    entries.reserve(things_.size());
    for (std::size_t position : agendaOrder_)
        entries.emplace_back(things_[position]);
    return {Listing::of(std::move(entries), lists(), joinedDisplay(displays_), nextTimes()),
            refusals()};
}

std::vector<ListingRefusal> ListingBasis::renew(Listing& previous) const {
    if (previousPlace_.size() != things_.size()) {
        // Not updated since it was made: nothing to take over.
        ComputedListing computed = listing();
        previous = std::move(computed.listing);
        return std::move(computed.refusals);
    }
    std::vector<Entry> entries;
    entries.reserve(things_.size());
    for (std::size_t position : agendaOrder_) {
        if (previousPlace_[position] != none)
            entries.push_back(std::move(previous.entries[previousPlace_[position]]));
        else
            entries.emplace_back(things_[position]);
    }
    previous.renew(std::move(entries), lists(), joinedDisplay(displays_));
    // Of two things with one id, the first in id order with a next cycle gives it.
    for (const std::string& id : changedIds_) {
        auto position = static_cast<std::size_t>(
            std::lower_bound(things_.begin(), things_.end(), id,
                             [](const auto& thing, const std::string& wanted) {
                                 return thing->tracker.id < wanted;
                             }) -
            things_.begin());
        while (position < things_.size() && things_[position]->tracker.id == id &&
               !nextTimes_[position])
            ++position;
        if (position < things_.size() && things_[position]->tracker.id == id)
            previous.nextTimes.insert_or_assign(id, *nextTimes_[position]);
        else
            previous.nextTimes.erase(id);
    }
    return refusals();
}

std::map<std::string, Cycle> ListingBasis::nextTimes() const {
    // Of two things with one id, the first in id order keeps its next cycle.
    std::map<std::string, Cycle> nextTimes;
    for (std::size_t position = 0; position < things_.size(); ++position) {
        if (nextTimes_[position])
            nextTimes.emplace(things_[position]->tracker.id, *nextTimes_[position]);
    }
    return nextTimes;
}

Lists ListingBasis::lists() const {
    std::vector<Engine::ListedThing::View> views;
    views.reserve(things_.size());
    for (const auto& thing : things_)
        views.push_back(thing->view());
    return Engine::lists(views, today_);
}

std::vector<ListingRefusal> ListingBasis::refusals() const {
    std::vector<ListingRefusal> refusals;
    refusals.reserve(refusals_.size());
    for (const auto& [place, reason] : refusals_)
        refusals.push_back({place.first, reason});
    return refusals;
}

} // namespace norvalle
