#pragma once

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/listing/Listing.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The done slots of the agenda, made from the listing's done moments when a day, an
// occurrence or a thing is asked for. A book with years of history holds tens of
// thousands of done moments, of which a drawing reads a week; making them all at each
// rebuild of the derived data would cost more than the rest of it.
namespace norvalle {

class DoneSlots {
public:
    DoneSlots() = default;
    // Reads the listing's done moments in place, which run by day (then occurrence id),
    // and keeps the listing alive, unchanged, as long as it is held.
    explicit DoneSlots(std::shared_ptr<const Listing> listing);

    // The done slots of the day, in the done moments' order. A moment whose thing is not
    // listed (deleted meanwhile) has no slot.
    std::vector<DoneSlot> on(CalendarDate day) const;

    // The slot of the occurrence; of two moments of one occurrence, the first (the
    // earlier day). None when no listed thing's moment has that id.
    std::optional<DoneSlot> of(std::string_view occurrenceId) const;

    // On the latest day that holds a slot of the thing, the first of its slots there.
    std::optional<DoneSlot> latest(std::string_view trackerId) const;

private:
    using Moments = std::vector<BookingEvents::Done>;

    // The slot of a moment; none when its thing is not listed.
    std::optional<DoneSlot> slotOf(const BookingEvents::Done& done) const;
    const Moments& moments() const;

    std::shared_ptr<const Listing> listing_;
};

} // namespace norvalle
