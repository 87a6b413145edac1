/*
 * Packs each thing of a listing into parallel vectors indexed by the thing's number, with
 * appointments set apart in a vector that only booked things enter. add fills one position in
 * every per-thing store, append joins another set by shifting its stored indices, and doneTimes
 * finally gives up the gathered completions.
 */
#include "core/agenda/ListingRows.hpp"

#include <iterator>
#include <utility>

namespace norvalle::Engine {

std::string_view ListingRows::Booking::timeText() const {
    return time.isLong() ? std::string_view(longTime) : std::string_view();
}

ListingRows::ListingRows(std::size_t thingCount, CalendarDate today) : today_(today), done_(today) {
    rows_.reserve(thingCount);
    trackers_.reserve(thingCount);
    sortKeys_.reserve(thingCount);
    done_.reserve(thingCount);
}

void ListingRows::add(const ListedThing::View& thing) {
    const Cycle& cycle = *thing.cycle;
    // Taken before the row is pushed, so it is the position the thing gets in rows_ and trackers_.
    // The sort key carries it, which keeps the link when the keys are reordered.
    const auto index = static_cast<std::uint32_t>(rows_.size());
    Row row{cycle.actionDate ? cycle.actionDate->dayNumber : 0,
            noBooking,
            cycle.status,
            cycle.urgency,
            cycle.snoozed,
            cycle.bookmarked,
            cycle.actionDate.has_value()};
    if (cycle.status == Status::booked) {
        const std::string_view time =
            cycle.appointmentTime ? std::string_view(*cycle.appointmentTime) : "";
        const TextHead head(time);
        row.booking = static_cast<std::uint32_t>(bookings_.size());
        bookings_.push_back({cycle.appointmentDate.value_or(today_).dayNumber, head,
                             head.isLong() ? std::string(time) : std::string()});
    }
    rows_.push_back(row);
    trackers_.push_back(thing.tracker);
    const ListedThing::OrderKey key(*thing.tracker, cycle);
    sortKeys_.push_back({key.rank(), key.personHead(), key.titleHead(), index});
    done_.add(thing);
}

void ListingRows::append(ListingRows&& other) {
    // Both offsets must be read before anything is inserted. With 3 things here, the other's thing
    // 0 becomes thing 3.
    const auto thingStart = static_cast<std::uint32_t>(rows_.size());
    const auto bookingStart = static_cast<std::uint32_t>(bookings_.size());
    for (Row row : other.rows_) {
        // noBooking is UINT32_MAX, so adding an offset of 2 would wrap it to 1, which reads as a
        // real booking index.
        if (row.booking != noBooking) {
            row.booking += bookingStart;
        }
        rows_.push_back(row);
    }
    trackers_.insert(trackers_.end(), other.trackers_.begin(), other.trackers_.end());
    for (SortKey key : other.sortKeys_) {
        key.thing += thingStart;
        sortKeys_.push_back(key);
    }
    bookings_.insert(bookings_.end(), std::make_move_iterator(other.bookings_.begin()),
                     std::make_move_iterator(other.bookings_.end()));
    done_.append(std::move(other.done_));
}

DoneTimes ListingRows::doneTimes(const std::vector<std::size_t>& positions) && {
    return std::move(done_).newestFirst(positions);
}

} // namespace norvalle::Engine
