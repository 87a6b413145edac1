#pragma once

#include "app/services/AgendaEvent.hpp"
#include "app/services/BookingEvent.hpp"
#include "app/services/CalendarAccount.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/EventDraft.hpp"
#include "app/services/LocalCalendar.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The application's one way into the system calendars: access, reads of the shown
// days, accounts and calendars, and writes. Nothing throws but the two members that
// say so: a failure is a false or absent result. Used on one thread only.
class CalendarService {
public:
    enum class Access { notDetermined, granted, denied };
    using Span = EventSpan;

    explicit CalendarService(std::shared_ptr<CalendarStore> store,
                             LocalCalendar calendar = LocalCalendar());
    ~CalendarService();
    CalendarService(const CalendarService&) = delete;
    CalendarService& operator=(const CalendarService&) = delete;

    Access access() const { return access_; }
    std::int64_t changesReceived() const { return changesReceived_; }
    std::function<void()> onChange;

    // Asks for full access; `completion` runs once the store answered, also when this
    // service is gone by then.
    void requestAccess(std::function<void()> completion);

    // Reads
    std::map<CalendarDate, std::vector<AgendaEvent>>
    agendaEvents(const std::vector<CalendarDate>& days) const;
    std::vector<AgendaEvent> events(Instant from, Instant to) const;
    std::vector<CalendarAccount> accounts() const;
    std::optional<CalendarInfo> calendarInfo(const std::string& calendarId) const;
    std::optional<std::string> defaultCalendarId() const;

    // Event writes
    bool moveEvent(const std::string& eventIdentifier, Instant occurrenceStart, Instant newStart,
                   Instant newEnd, bool futureEvents);
    bool updateEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited, Span span,
                     std::int64_t stepMinutes);
    bool deleteEvent(const AgendaEvent& event, Span span);
    std::optional<std::string> createEvent(const EventDraft& draft);
    void removeEvent(const std::string& eventIdentifier);
    // Removes the event for this occurrence. True when it is removed or was not there;
    // false when the store refused. CalendarStoreError when the store could not look.
    bool discardEvent(const std::string& eventIdentifier);
    std::optional<StoreEvent> storeEvent(const AgendaEvent& event) const;

    // Booking events
    std::optional<BookingEvent>
    findBookingEvent(const std::optional<std::string>& eventIdentifier,
                     const std::optional<std::string>& externalId) const;
    // As findBookingEvent, but CalendarStoreError when the store could not be searched.
    std::optional<BookingEvent>
    lookUpBookingEvent(const std::optional<std::string>& eventIdentifier,
                       const std::optional<std::string>& externalId) const;
    std::optional<BookingEvent> createBookingEvent(const std::string& title, CalendarDate day,
                                                   std::optional<std::int64_t> timeOfDay,
                                                   std::int64_t lengthMinutes,
                                                   const std::optional<std::string>& location,
                                                   const std::string& calendarId);
    std::optional<BookingEvent> writeEvent(const std::string& title,
                                           const std::optional<std::string>& location,
                                           const std::optional<std::string>& notes, Instant start,
                                           Instant end, bool isAllDay,
                                           const std::string& calendarId);
    bool rescheduleEvent(const std::string& eventIdentifier, CalendarDate day,
                         std::optional<std::int64_t> timeOfDay, std::int64_t defaultLengthMinutes);
    std::optional<std::string> calendarIdOfEvent(const std::string& eventIdentifier) const;

    const LocalCalendar& localCalendar() const { return calendar_; }
    bool hasCalendar(const std::string& calendarId) const;
    // As hasCalendar, but CalendarStoreError when the store could not be read.
    bool calendarKnown(const std::string& calendarId) const;

private:
    void noticeChange();
    std::vector<StoreCalendar> storeCalendars() const;
    std::optional<StoreEvent> storedEvent(const std::string& eventIdentifier) const;
    AgendaEvent agendaEvent(const StoreEvent& event, const std::vector<StoreCalendar>& calendars,
                            Instant start, Instant end) const;
    std::optional<StoreEvent> occurrence(const std::string& eventIdentifier, Instant from,
                                         Instant to, Instant start) const;
    std::optional<StoreEvent> eventWithExternalId(const std::string& externalId) const;
    void setWholeDay(StoreEvent& event, CalendarDate day) const;
    Instant startFrom(CalendarDate day, std::int64_t minutes) const;
    bool save(StoreEvent& event, Span span);
    bool granted() const { return access_ == Access::granted; }

    std::shared_ptr<CalendarStore> store_;
    LocalCalendar calendar_;
    Access access_;
    std::int64_t changesReceived_ = 0;
    std::shared_ptr<CalendarService*> self_;
};

// The identifier of a piece or an occurrence: the start as seconds with a fractional part.
std::string occurrenceStartText(Instant start);

} // namespace norvalle
