#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/services/BookingEvent.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/LiveLook.hpp"
#include "core/bookings/SystemAgenda.hpp"

#include <cstdint>

namespace norvalle {

// The system calendar as the calendar copy pass reaches it: its lookups answered from
// the pass's one live look, one the look did not ask could not look; its writes made
// through the store's writing, wherever that runs (see CalendarStore::requestWrites). A
// lookup or a removal that the store could not make throws SystemAgendaError; an event
// that is simply not there is absent. Its times are read and written in `zone`.
class SystemCalendar : public SystemAgenda {
public:
    // `defaultLengthMinutes` is the length given to a whole-day copy moved to a time. The
    // writing and the look must outlive it.
    SystemCalendar(StoreWriting& store, DayBridge zone, std::int64_t defaultLengthMinutes,
                   const LiveLook& look)
        : store_(store), zone_(std::move(zone)), defaultLengthMinutes_(defaultLengthMinutes),
          look_(look) {}

    std::optional<CopyPass::Written> write(const Event& event,
                                           const std::string& calendarId) override;
    bool move(const std::string& localId, CalendarDate date,
              const std::optional<std::string>& time) override;
    void remove(const std::string& localId) override;
    CopyPass::Found find(const std::optional<std::string>& localId,
                         const std::optional<std::string>& uid,
                         const std::optional<std::string>& calendarId) override;

    // The copy as the pass sees it: its day and HH:MM in the current calendar.
    CopyPass::Copy copy(const BookingEvent& event) const;

private:
    StoreWriting& store_;
    DayBridge zone_;
    std::int64_t defaultLengthMinutes_;
    const LiveLook& look_;
};

// Hours and minutes as two numbers of one or two digits joined by a colon ("9:05").
std::optional<std::int64_t> parseWallTime(const std::string& text);

// 2024-05-01T08:00:00.000Z
std::string utcStampText(Instant instant);

} // namespace norvalle
