/*
 * Turns done moments into slots on request, reading them in place from the listing it shares.
 * Lookup by day is a binary search and so needs the moments sorted by day; lookup by occurrence
 * walks them from the front, and the latest slot is sought from the back. Each path ends in
 * slotOf, which joins a moment with its thing's entry.
 */
#include "app/model/agenda/DoneSlots.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// True for Once and for an Anchor that does not renew; other kinds give a null anchor and so
// false.
bool comesBackNever(const Schedule& schedule) {
    if (std::holds_alternative<Schedule::Once>(schedule.value))
        return true;
    auto anchor = std::get_if<Schedule::Anchor>(&schedule.value);
    return anchor && !anchor->renew;
}

// Orders the moments by day alone, to find a day's run.
struct ByDay {
    // The range search compares moment with day and day with moment, so both overloads are needed.
    bool operator()(const BookingEvents::Done& done, CalendarDate day) const {
        return done.day < day;
    }
    bool operator()(CalendarDate day, const BookingEvents::Done& done) const {
        return day < done.day;
    }
};

} // namespace

DoneSlots::DoneSlots(std::shared_ptr<const Listing> listing) : listing_(std::move(listing)) {}

const DoneSlots::Moments& DoneSlots::moments() const {
    // Static, so that the reference returned without a listing stays valid.
    static const Moments none;
    return listing_ ? listing_->display.done : none;
}

std::optional<DoneSlot> DoneSlots::slotOf(const BookingEvents::Done& done) const {
    // Needs a listing: callers pass a moment taken from it, so listing_ is not null here.
    const Entry* entry = listing_->entry(done.trackerId);
    if (!entry)
        return std::nullopt;
    const Tracker& thing = entry->tracker();
    return DoneSlot{thing.id,
                    done.occurrenceId,
                    thing.title,
                    thing.category,
                    comesBackNever(thing.rule.schedule),
                    done.day,
                    WallTime::read(done.time)};
}

std::vector<DoneSlot> DoneSlots::on(CalendarDate day) const {
    const auto [first, last] = std::equal_range(moments().begin(), moments().end(), day, ByDay{});
    std::vector<DoneSlot> found;
    found.reserve(std::size_t(last - first));
    for (auto done = first; done != last; ++done)
        if (std::optional<DoneSlot> slot = slotOf(*done))
            found.push_back(std::move(*slot));
    return found;
}

std::optional<DoneSlot> DoneSlots::of(std::string_view occurrenceId) const {
    for (const BookingEvents::Done& done : moments())
        if (done.occurrenceId == occurrenceId)
            if (std::optional<DoneSlot> slot = slotOf(done))
                return slot;
    return std::nullopt;
}

std::optional<DoneSlot> DoneSlots::latest(std::string_view trackerId) const {
    if (!listing_ || !listing_->entry(trackerId))
        return std::nullopt;
    const Moments& all = moments();
    const auto isOfThing = [&](const BookingEvents::Done& done) {
        return done.trackerId == trackerId;
    };
    // From the back this meets the latest day but the last moment on it: for a thing done on days
    // 3, 5 and 5 it stops at the second of day 5, and the search from that day's start then gives
    // the first.
    const auto last = std::find_if(all.rbegin(), all.rend(), isOfThing);
    if (last == all.rend())
        return std::nullopt;
    // The first of the thing's moments in the run of that day.
    const auto dayStart = std::lower_bound(all.begin(), all.end(), last->day, ByDay{});
    // This search cannot reach the end, because the moment found from the back lies at or after
    // dayStart.
    return slotOf(*std::find_if(dayStart, all.end(), isOfThing));
}

} // namespace norvalle
