#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/services/BookingEvent.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "app/services/LiveLook.hpp"
#include "core/bookings/SystemAgenda.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace norvalle {

// The system calendar as the calendar copy pass reaches it: its lookups answered from
// the pass's one live look, one the look did not ask could not look; its writes made
// through the store's writing, wherever that runs (see CalendarStore::requestWrites). A
// lookup or a removal that the store could not make throws SystemAgendaError; an event
// that is simply not there is absent. Its times are read and written in `zone`.
//
// A copy is written under the UID its queue entry chose (see setCopyUids), its texts cut
// to what the store's reader takes back. What the calendars did not take is kept: the
// folders that refused a write with the cause, and the calendars that could not be
// reached or are gone.
class SystemCalendar : public SystemAgenda {
public:
    // `defaultLengthMinutes` is the length given to a whole-day copy moved to a time. The
    // writing and the look must outlive it.
    SystemCalendar(StoreWriting& store, DayBridge zone, std::int64_t defaultLengthMinutes,
                   const LiveLook& look)
        : store_(store), zone_(std::move(zone)), defaultLengthMinutes_(defaultLengthMinutes),
          look_(look) {}

    // The UIDs the copies of these own events take (own-event id to UID); any other
    // copy gets a fresh one.
    void setCopyUids(std::map<std::string, std::string> uids) { copyUids_ = std::move(uids); }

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

    // Removes the copy of UID `uid` in `calendarId` that a queued event's write may have
    // left while the book never took the event: true once no such copy is there, false
    // when the calendar could not be looked at (the look asked {none, uid, calendarId})
    // or the removal failed.
    bool removeUnbooked(const std::string& uid, const std::string& calendarId);

    // The calendar folders that refused a write in this pass, each with the cause of its
    // last refusal, and the calendars a copy could not be written into because they could
    // not be reached or are gone, in the order met.
    const std::vector<CalendarWriteFault>& faults() const { return faults_; }

private:
    void refused(const std::optional<std::string>& folder);
    // Whether `calendarId` is there for a write, as the look saw it when it asked
    // {none, none, calendarId}: none when the look could not look at its place. Not asked,
    // as the store has it now, none when it is not there; CalendarStoreError when the
    // store cannot be read.
    std::optional<bool> calendarThere(const std::string& calendarId) const;

    StoreWriting& store_;
    DayBridge zone_;
    std::int64_t defaultLengthMinutes_;
    const LiveLook& look_;
    std::map<std::string, std::string> copyUids_;
    std::vector<CalendarWriteFault> faults_;
};

// The questions a pass asks so that its writes know their calendars: whether each queued
// copy's calendar is there, and where a queued copy may stand that the book never took.
LiveQuestion calendarQuestion(const std::string& calendarId);
LiveQuestion unbookedCopyQuestion(const std::string& uid, const std::string& calendarId);

// Hours and minutes as two numbers of one or two digits joined by a colon ("9:05").
std::optional<std::int64_t> parseWallTime(const std::string& text);

// 2024-05-01T08:00:00.000Z
std::string utcStampText(Instant instant);

} // namespace norvalle
