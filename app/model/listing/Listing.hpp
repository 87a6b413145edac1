#pragma once

// The listing: where every thing stands today, as the model computes it once per
// state, day and passing of time. Its entries pair each thing with the cycle the
// engine computed for it; the lists, the booking display and the cycles after the
// booked appointments are made from the same run.

#include "app/model/listing/Entry.hpp"
#include "core/agenda/Lists.hpp"
#include "core/bookings/BookingDisplay.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Tracker.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvalle {

struct Listing {
    // Looks texts up by view, with no copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Every thing whose cycle the engine computed, in the agenda order.
    std::vector<Entry> entries;
    // The position in `entries` of each thing id; of two entries with one id, the
    // first. Read it through entry().
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byId;
    // The screens' lists.
    Lists lists;
    // The occurrences the agenda draws itself and the done moments it shows.
    BookingEvents::Display display;
    // For a thing with a booked appointment, the cycle that follows it.
    std::map<std::string, Cycle> nextTimes;

    // A listing of these entries, indexed by id.
    static Listing of(std::vector<Entry> entries, Lists lists, BookingEvents::Display display,
                      std::map<std::string, Cycle> nextTimes);

    // Takes new entries, lists and display, keeping the nodes of the id index for the
    // ids still listed.
    void renew(std::vector<Entry> newEntries, Lists newLists, BookingEvents::Display newDisplay);

    // The entry of a thing id; null when the thing is not listed.
    const Entry* entry(std::string_view trackerId) const;

    bool operator==(const Listing&) const = default;
};

} // namespace norvalle
