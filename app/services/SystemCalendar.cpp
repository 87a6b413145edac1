#include "app/services/SystemCalendar.hpp"

#include "app/services/StoreEventEdits.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/calendar/TimeOfDay.hpp"

#include <ctime>

namespace norvalle {

namespace {

std::optional<std::int64_t> number(const std::string& text) {
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<std::int64_t> parseWallTime(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    auto hour = number(text.substr(0, colon));
    auto minute = number(text.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return *hour * 60 + *minute;
}

std::string utcStampText(Instant instant) {
    std::time_t seconds = secondsOf(instant);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &parts);
    return text;
}

std::optional<CopyPass::Written> SystemCalendar::write(const Event& event,
                                                       const std::string& calendarId) {
    const auto startTime = event.startTime ? parseTimeOfDay(*event.startTime) : std::nullopt;
    const auto endTime = event.endTime ? parseTimeOfDay(*event.endTime) : std::nullopt;
    const bool timed = !event.allDay && startTime && endTime;
    Instant start, end;
    if (timed) {
        // Both times are present here; value_or only spares the optimiser a
        // false "may be used uninitialized".
        const std::int64_t startMinutes = startTime.value_or(0);
        const std::int64_t endMinutes = endTime.value_or(0);
        const DayBridge own = DayBridge::known(event.tz.value_or("")).value_or(zone_);
        start = own.instant(event.startDate, startMinutes / 60, startMinutes % 60, 0);
        end = own.instant(event.endDate, endMinutes / 60, endMinutes % 60, 0);
    } else {
        start = zone_.startOfDay(event.startDate);
        end = zone_.startOfDay(std::max(event.endDate, event.startDate));
    }
    try {
        const std::optional<bool> there = calendarThere(calendarId);
        if (!there) {
            faults_.push_back(CalendarWriteFault::away(calendarId));
            return std::nullopt;
        }
        if (!*there) {
            faults_.push_back(CalendarWriteFault::gone(calendarId));
            return std::nullopt;
        }
    } catch (const CalendarStoreError& error) {
        Diagnostics::report("CalendarService", error.what());
        faults_.push_back(CalendarWriteFault::away(calendarId));
        return std::nullopt;
    }
    StoreEvent copy =
        newStoreEvent(EventDraft{event.title, start, end, !timed, event.place.value_or(""),
                                 calendarId, event.note, EventStatus::confirmed});
    if (auto uid = copyUids_.find(event.id); uid != copyUids_.end())
        copy.externalId = uid->second;
    if (!store_.save(copy, EventSpan::thisEvent)) {
        refused(calendarId);
        return std::nullopt;
    }
    auto written = BookingEvent::of(copy);
    if (!written)
        return std::nullopt;
    return CopyPass::Written{written->id, written->uid, written->calendarId.value_or(calendarId)};
}

bool SystemCalendar::move(const std::string& localId, CalendarDate date,
                          const std::optional<std::string>& time) {
    std::optional<StoreEvent> found;
    try {
        found = store_.event(localId);
    } catch (const CalendarStoreError& error) {
        Diagnostics::report("CalendarService", error.what());
        return false;
    }
    if (!found)
        return false;
    reschedule(*found, date, time ? parseWallTime(*time) : std::nullopt, defaultLengthMinutes_,
               zone_);
    if (store_.save(*found, EventSpan::thisEvent))
        return true;
    refused(found->calendarId);
    return false;
}

void SystemCalendar::remove(const std::string& localId) {
    std::optional<StoreEvent> found;
    try {
        found = store_.event(localId);
    } catch (const CalendarStoreError& error) {
        throw SystemAgendaError(error.what());
    }
    // One not there counts as removed.
    if (found && !store_.remove(*found, EventSpan::thisEvent)) {
        refused(found->calendarId);
        throw SystemAgendaError("the calendar store refused to remove " + localId);
    }
}

bool SystemCalendar::removeUnbooked(const std::string& uid, const std::string& calendarId) {
    const LiveAnswer* answer = look_.answerTo(unbookedCopyQuestion(uid, calendarId));
    if (!answer || answer->event.couldNotLook())
        return false;
    if (!answer->event.isFound())
        return true;
    if (store_.remove(answer->event.value(), EventSpan::thisEvent))
        return true;
    refused(answer->event.value().calendarId);
    return false;
}

void SystemCalendar::refused(const std::optional<std::string>& folder) {
    faults_.push_back(CalendarWriteFault::of(store_.failedWriteErrno(), folder.value_or("")));
}

std::optional<bool> SystemCalendar::calendarThere(const std::string& calendarId) const {
    if (const LiveAnswer* answer = look_.answerTo(calendarQuestion(calendarId));
        answer && answer->calendar) {
        if (answer->calendar->couldNotLook())
            return std::nullopt;
        return answer->calendar->isFound();
    }
    // Not asked: a calendar not there now may be in a folder away for a while.
    if (store_.calendar(calendarId))
        return true;
    return std::nullopt;
}

LiveQuestion calendarQuestion(const std::string& calendarId) {
    return {std::nullopt, std::nullopt, calendarId};
}

LiveQuestion unbookedCopyQuestion(const std::string& uid, const std::string& calendarId) {
    return {std::nullopt, uid, calendarId};
}

CopyPass::Found SystemCalendar::find(const std::optional<std::string>& localId,
                                     const std::optional<std::string>& uid,
                                     const std::optional<std::string>& calendarId) {
    const LiveAnswer* answer = look_.answerTo({localId, uid, calendarId});
    if (!answer)
        throw SystemAgendaError("the copy was not looked for in this pass");
    if (answer->event.couldNotLook())
        throw SystemAgendaError(answer->event.reason());
    CopyPass::Found found;
    if (answer->event.isFound())
        if (auto event = BookingEvent::of(answer->event.value()))
            found.copy = copy(*event);
    // Asked of the store, not of the calendars held: a copy is deleted only in a calendar
    // that is there now.
    if (!answer->calendar)
        return found;
    if (answer->calendar->couldNotLook())
        throw SystemAgendaError(answer->calendar->reason());
    found.calendarVisible = answer->calendar->isFound();
    return found;
}

CopyPass::Copy SystemCalendar::copy(const BookingEvent& event) const {
    const DayBridge& local = zone_;
    CopyPass::Copy copy{event.id,     event.uid,   event.calendarId, local.day(event.start),
                        std::nullopt, std::nullopt};
    if (!event.isAllDay)
        copy.time = formatTimeOfDay(local.wallTime(event.start).minutes);
    if (event.modifiedAt)
        copy.modifiedAt = utcStampText(*event.modifiedAt);
    return copy;
}

} // namespace norvalle
