#pragma once

#include "app/services/CalendarService.hpp"
#include "core/bookings/SystemAgenda.hpp"

#include <cstdint>

namespace norvalle {

// The system calendar as the calendar copy pass reaches it, through the calendar
// service. A lookup or a removal that the store could not make throws
// SystemAgendaError; an event that is simply not there is absent.
class SystemCalendar : public SystemAgenda {
public:
    // `defaultLengthMinutes` is the length given to a whole-day copy moved to a time.
    // Given a look, lookups are answered from it, and one it did not ask could not look;
    // else each is a live look of its own.
    SystemCalendar(CalendarService& calendar, std::int64_t defaultLengthMinutes,
                   const LiveLook* look = nullptr)
        : calendar_(calendar), defaultLengthMinutes_(defaultLengthMinutes), look_(look) {}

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
    CalendarService& calendar_;
    std::int64_t defaultLengthMinutes_;
    const LiveLook* look_;
};

// Hours and minutes as two numbers of one or two digits joined by a colon ("9:05").
std::optional<std::int64_t> parseWallTime(const std::string& text);

// 2024-05-01T08:00:00.000Z
std::string utcStampText(Instant instant);

} // namespace norvalle
