#include "app/services/SystemCalendar.hpp"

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
    const auto& local = calendar_.localCalendar();
    const auto startTime = event.startTime ? parseTimeOfDay(*event.startTime) : std::nullopt;
    const auto endTime = event.endTime ? parseTimeOfDay(*event.endTime) : std::nullopt;
    const bool timed = !event.allDay && startTime && endTime;
    Instant start, end;
    if (timed) {
        // Both times are present here; value_or only spares the optimiser a
        // false "may be used uninitialized".
        const std::int64_t startMinutes = startTime.value_or(0);
        const std::int64_t endMinutes = endTime.value_or(0);
        const DayBridge own = DayBridge::known(event.tz.value_or("")).value_or(local);
        start = own.instant(event.startDate, startMinutes / 60, startMinutes % 60, 0);
        end = own.instant(event.endDate, endMinutes / 60, endMinutes % 60, 0);
    } else {
        start = local.startOfDay(event.startDate);
        end = local.startOfDay(std::max(event.endDate, event.startDate));
    }
    EventDraft draft{event.title, start,     end, !timed, event.place.value_or(""),
                     calendarId,  event.note};
    auto written = calendar_.createEvent(draft);
    if (!written)
        return std::nullopt;
    return CopyPass::Written{written->id, written->uid, written->calendarId.value_or(calendarId)};
}

bool SystemCalendar::move(const std::string& localId, CalendarDate date,
                          const std::optional<std::string>& time) {
    auto minutes = time ? parseWallTime(*time) : std::nullopt;
    return calendar_.rescheduleEvent(localId, date, minutes, defaultLengthMinutes_);
}

void SystemCalendar::remove(const std::string& localId) {
    auto removal = calendar_.removeEvent(localId);
    if (removal.outcome != EventRemoval::Outcome::removed)
        throw SystemAgendaError(removal.reason);
}

CopyPass::Found SystemCalendar::find(const std::optional<std::string>& localId,
                                     const std::optional<std::string>& uid,
                                     const std::optional<std::string>& calendarId) {
    const LiveQuestion question{localId, uid, calendarId};
    std::optional<LiveLook> own;
    if (!look_) {
        LiveLook one;
        one.ask(question);
        own = calendar_.lookNow(std::move(one));
    }
    const LiveAnswer* answer = (look_ ? *look_ : *own).answerTo(question);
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
    const auto& local = calendar_.localCalendar();
    CopyPass::Copy copy{event.id,     event.uid,   event.calendarId, local.day(event.start),
                        std::nullopt, std::nullopt};
    if (!event.isAllDay)
        copy.time = formatTimeOfDay(local.wallTime(event.start).minutes);
    if (event.modifiedAt)
        copy.modifiedAt = utcStampText(*event.modifiedAt);
    return copy;
}

} // namespace norvalle
