#pragma once

// The things of one listing as the list builders read them: a few packed fields
// and sort keys per thing, made while each thing's parts are at hand. A large
// book's things and histories lie far apart in memory; once they are read into
// rows, ordering the things and sorting them into the lists reads only the rows.

#include "core/agenda/DoneTimeGathering.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/ListedThing.hpp"
#include "core/calendar/Status.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/calendar/Urgency.hpp"
#include "core/text/TextHead.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle::Engine {

class ListingRows {
public:
    // What the lists read of a thing's cycle.
    struct Row {
        // The day the user is next asked to act, when hasActionDay.
        std::int64_t actionDay;
        // The place of the thing's booking among bookings(), or noBooking.
        std::uint32_t booking;
        Status status;
        std::optional<Urgency> urgency;
        bool snoozed;
        bool bookmarked;
        bool hasActionDay;
    };
    static constexpr std::uint32_t noBooking = UINT32_MAX;

    // A booked thing's appointment: its day (today when absent) and time (empty
    // when absent). The whole time is kept only where its head leaves it open.
    struct Booking {
        std::int64_t day;
        TextHead time;
        std::string longTime;

        std::string_view timeText() const;
    };

    // A thing's place in the agenda order as ListedThing::OrderKey packs it:
    // ties of long heads are told apart by the texts of the thing's tracker.
    struct SortKey {
        std::uint64_t rank;
        TextHead person;
        TextHead title;
        std::uint32_t thing;
    };

    ListingRows(std::size_t thingCount, CalendarDate today);

    // Adds a thing; its tracker must outlive the rows, its cycle and occurrences
    // are read only here. Things are counted from 0 in the order added.
    void add(const ListedThing::View& thing);
    // Adds the things of other, made on the same day, after this one's, counted on
    // from this one's. Makes no room of its own: make this one with room for all.
    void append(ListingRows&& other);
    // See DoneTimeGathering::prefetchIds.
    void prefetchIds(const std::vector<Occurrence>& occurrences) const {
        done_.prefetchIds(occurrences);
    }

    std::size_t size() const { return rows_.size(); }
    const Row& row(std::size_t thing) const { return rows_[thing]; }
    const Tracker& tracker(std::size_t thing) const { return *trackers_[thing]; }
    std::string_view id(std::size_t thing) const { return done_.trackerId(thing); }
    const Booking& booking(const Row& row) const { return bookings_[row.booking]; }
    // Unordered; sort them at will.
    std::vector<SortKey>& sortKeys() { return sortKeys_; }
    CalendarDate today() const { return today_; }

    // The completions of the things at the positions newest first; the rows'
    // ids are not to be read afterwards.
    DoneTimes doneTimes(const std::vector<std::size_t>& positions) &&;

private:
    CalendarDate today_;
    std::vector<Row> rows_;
    std::vector<const Tracker*> trackers_;
    std::vector<SortKey> sortKeys_;
    std::vector<Booking> bookings_;
    DoneTimeGathering done_;
};

} // namespace norvalle::Engine
