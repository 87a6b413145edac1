#pragma once

#include "core/bookings/CopyPassRecords.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/records/Event.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace norvalle {

// The system calendar could not be read or written: the answer is unknown,
// which is not the same as "not there".
struct SystemAgendaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The system calendar as the calendar copy pass reaches it. Implementations are
// called on one thread only. Without full calendar access every lookup finds
// nothing and every write fails.
class SystemAgenda {
public:
    virtual ~SystemAgenda() = default;

    // A new calendar event from the own event's title, place, note, whole-day flag,
    // start and end, saved in `calendarId` for this occurrence only. Nothing when
    // access is missing, the calendar does not exist or saving fails.
    virtual std::optional<CopyPass::Written> write(const Event& event,
                                                   const std::string& calendarId) = 0;

    // Moves the event to the day and HH:MM time keeping its length, or to the whole
    // day when the time is absent or does not read. True when found and saved.
    virtual bool move(const std::string& localId, CalendarDate date,
                      const std::optional<std::string>& time) = 0;

    // Removes the event for this occurrence only. An event that is not there counts
    // as removed; SystemAgendaError when the store could not remove it.
    virtual void remove(const std::string& localId) = 0;

    // Looks up by local id, then by shared id. SystemAgendaError when the store
    // could not be searched; a copy that is simply not there comes back absent.
    virtual CopyPass::Found find(const std::optional<std::string>& localId,
                                 const std::optional<std::string>& uid,
                                 const std::optional<std::string>& calendarId) = 0;
};

} // namespace norvalle
