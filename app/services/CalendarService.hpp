#pragma once

// clang-format off
// First: moc reads the standard headers only after Qt's own have set up their macros.
#include <QObject>
// clang-format on

#include "app/clock/DeviceZone.hpp"
#include "app/services/AgendaEvent.hpp"
#include "app/services/BookingEvent.hpp"
#include "app/services/CalendarAccount.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "app/services/DayEvents.hpp"
#include "app/services/DayPieceCutter.hpp"
#include "app/services/DayPieces.hpp"
#include "app/services/EventDraft.hpp"
#include "app/services/LiveLook.hpp"
#include "app/services/StoreLookup.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The outcome of removing an event: removed (or not there), refused by the store, or
// not known because the store could not be read (with what went wrong).
struct EventRemoval {
    enum class Outcome { removed, refused, couldNotLook };
    Outcome outcome = Outcome::removed;
    std::string reason;
};

// The application's one way into the system calendars: access, reads of the shown
// days, accounts and calendars, and writes. Nothing throws: a write that fails is a
// false or absent result, and each lookup tells found, absent and could-not-look
// apart. Store changes, own and others', are announced by `changed`. Wall times are
// read and written in the device's zone as it is at each call. Used on one thread only.
//
// The accounts and calendars (with their writability and the default calendar) are held
// as the store last listed them: listed when the service is made, off this thread where
// the store can (their arrival is then a change), read again after an access request,
// and listed again after each notice of a change made elsewhere, whose `changed` follows
// that listing (a notice of the service's own write, which changes no calendar, is told
// at once). So the agenda's reads of them never touch the store.
//
// Titles, places and calendar names are held cut to shownTextLimit characters; a write
// keeps the whole text of a field the draft leaves as shown.
class CalendarService : public QObject {
    Q_OBJECT

public:
    enum class Access { notDetermined, granted, denied };
    using Span = EventSpan;

    // The zone must outlive the service.
    CalendarService(std::shared_ptr<CalendarStore> store, const DeviceZone& zone,
                    QObject* parent = nullptr);
    ~CalendarService() override;
    CalendarService(const CalendarService&) = delete;
    CalendarService& operator=(const CalendarService&) = delete;

    Access access() const { return access_; }
    std::int64_t changesReceived() const { return changesReceived_; }

    // Asks for full access; `completion` runs once the store answered, also when this
    // service is gone by then. A calendar the store made for the request is told by
    // `calendarMade` first.
    void requestAccess(std::function<void()> completion);

    using EventsByDay = norvalle::EventsByDay;

    // Reads
    EventsByDay agendaEvents(const std::vector<CalendarDate>& days) const;
    std::vector<AgendaEvent> events(Instant from, Instant to) const;
    // As agendaEvents and events, read off this thread where the store can: `read` runs
    // on this thread with the events and whether they are complete (a listing held up by
    // slow files is given first without them, then whole), never after this service is
    // gone; at once, with none, without access. Once `callOff` is called off, `read` is
    // not run again and the store makes no more of the read than it has (ListingCallOff).
    void requestAgendaEvents(const std::vector<CalendarDate>& days,
                             std::function<void(EventsByDay, bool complete)> read,
                             ListingCallOff callOff = {});
    void requestEvents(Instant from, Instant to,
                       std::function<void(std::vector<AgendaEvent>, bool complete)> read,
                       ListingCallOff callOff = {});
    // The reads of the calendars held (see above).
    std::vector<CalendarAccount> accounts() const;
    std::optional<CalendarInfo> calendarInfo(const std::string& calendarId) const;
    std::optional<std::string> defaultCalendarId() const;
    StoreLookup<StoreCalendar> calendar(const std::string& calendarId) const;
    // Where the store keeps the calendars, for the user to point other programs at.
    std::optional<std::string> calendarsFolder() const { return store_->calendarsFolder(); }
    // The calendar as the store has it now, asked on this thread, which lists the store's
    // calendars: for a check that decides a cancellation or a deletion, which the held
    // calendars, listed before a change not yet told, could mislead. A store that cannot
    // be read could not look.
    StoreLookup<StoreCalendar> calendarNow(const std::string& calendarId) const;
    // The look's questions answered by the store as it is now (see
    // CalendarStore::liveAnswers): for the passes that decide cancellations and deletions,
    // one look a pass. `requestLook` asks it off this thread where the store can; `looked`
    // runs on this thread with the look answered, never after this service is gone.
    // `lookNow` reads on this thread. Without access every event is absent and no
    // calendar is looked at.
    void requestLook(LiveLook look, std::function<void(LiveLook)> looked);
    LiveLook lookNow(LiveLook look) const;

    // Event writes
    bool moveEvent(const std::string& eventIdentifier, Instant occurrenceStart, Instant newStart,
                   Instant newEnd, bool futureEvents);
    bool updateEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited, Span span,
                     std::int64_t stepMinutes);
    // As updateEvent, the event file written off this thread where the store can:
    // `updated` runs on this thread once with whether it was saved (at once when it is
    // refused before the store is asked), never after this service is gone.
    void requestUpdateEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                            Span span, std::int64_t stepMinutes, std::function<void(bool)> updated);
    // Removes the occurrence, or it and the later ones, and gives what writes it back as
    // a single event: the occurrence as the store held it, texts and notes whole. None
    // when nothing was removed (not there, refused, or the store could not be read).
    std::optional<EventDraft> deleteEvent(const AgendaEvent& event, Span span);
    // A new event in the draft's calendar; none without access, calendar or success.
    std::optional<BookingEvent> createEvent(const EventDraft& draft);
    // Why the last updateEvent, requestUpdateEvent (once it answered) or deleteEvent did
    // not go through where the store refused it: its calendar's folder and the cause the
    // store named. None after one that went through, or that the service refused before
    // asking the store (no access, or the event is no longer there).
    const std::optional<CalendarWriteFault>& lastWriteFault() const { return lastWriteFault_; }
    // Runs `writes` with the store's reads and writes off this thread where the store can
    // (see CalendarStore::requestWrites); `done` runs on this thread once after, never
    // after this service is gone. Without access, `done` runs at once and `writes` never.
    void requestWrites(std::function<void(StoreWriting&)> writes, std::function<void()> done);
    // Removes the event with this identifier (of a repeating one, the first occurrence);
    // an event that is not there counts as removed.
    EventRemoval removeEvent(const std::string& eventIdentifier);
    std::optional<StoreEvent> storeEvent(const AgendaEvent& event) const;

    // Booking events
    // The event with this identifier, else the one with this shared id (UID).
    StoreLookup<BookingEvent> bookingEvent(const std::optional<std::string>& eventIdentifier,
                                           const std::optional<std::string>& externalId) const;
    bool rescheduleEvent(const std::string& eventIdentifier, CalendarDate day,
                         std::optional<std::int64_t> timeOfDay, std::int64_t defaultLengthMinutes);
    StoreLookup<std::string> calendarIdOfEvent(const std::string& eventIdentifier) const;
    // The moment the clock shows `minutes` after midnight of `day` (a booking's time of
    // day): a time in a skipped hour reads forward, one in a repeated hour as the first.
    Instant startOn(CalendarDate day, std::int64_t minutes) const;

    // The device's zone as it is now.
    const DayBridge& localCalendar() const { return zone_.bridge(); }

signals:
    void changed();
    // An access request made this calendar, so that events have a place to go.
    void calendarMade(const norvalle::MadeCalendar& made);

private:
    struct DayRange {
        Instant start;
        Instant end;
    };

    DayRange rangeOf(const std::vector<CalendarDate>& days) const;
    std::vector<AgendaEvent> wholeEvents(const std::vector<StoreEvent>& events,
                                         const std::vector<StoreCalendar>& calendars) const;
    void noticeChange();
    // Why the store's calendars are listed: as the service is made, or after a notice of a
    // change made elsewhere.
    enum class Listing { atStart, afterNotice };
    // Has the store list its calendars (off this thread where it can) and holds them. The
    // listing is told as a change after a notice, else only when it changed what the
    // service, once made, held.
    void listCalendars(Listing why);
    // Runs a write of the store, whose change notice is then told as the service's own.
    template <class Write> auto written(Write&& write);
    // Holds the store's calendars, their texts cut as shown; says a problem when it first
    // comes. Whether what is held changed.
    bool hold(StoreCalendars calendars);
    std::vector<StoreCalendar> storeCalendars() const;
    std::optional<StoreEvent> occurrence(const std::string& eventIdentifier, Instant from,
                                         Instant to, Instant start) const;
    std::optional<StoreEvent> eventWithExternalId(const std::string& externalId) const;
    bool knowsCalendar(const std::optional<std::string>& calendarId) const;
    bool save(StoreEvent& event, Span span);
    // The fault of a write into the calendar `calendarId` that the store just refused, as
    // the store named it.
    CalendarWriteFault storeRefusal(const std::string& calendarId) const;
    // The store's event that the draft makes of `edited`, or a new one; none without
    // access or when the edited event is not there.
    std::optional<StoreEvent> updatedEvent(const EventDraft& draft,
                                           const std::optional<AgendaEvent>& edited,
                                           std::int64_t stepMinutes) const;
    bool granted() const { return access_ == Access::granted; }

    std::shared_ptr<CalendarStore> store_;
    const DeviceZone& zone_;
    Access access_;
    StoreCalendars held_;
    bool writing_ = false;
    bool isMade_ = false;
    std::optional<CalendarWriteFault> lastWriteFault_;
    std::int64_t changesReceived_ = 0;
    std::shared_ptr<CalendarService*> self_;
    DayPieceCutter cutter_;
};

} // namespace norvalle
