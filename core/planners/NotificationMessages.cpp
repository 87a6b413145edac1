/*
 * Builds the texts of single reminders and the finished requests that announce an appointment.
 * Each message is a localisation key plus the parameters its text inserts, so the key chosen and
 * the parameters filled in have to match. Fire times are computed from the appointment day without
 * regard to the present moment, which leaves dropping past ones to the caller.
 */
#include "core/calendar/TimeOfDay.hpp"
#include "core/planners/NotificationPlanner.hpp"

#include <string>

namespace norvalle::NotificationPlanner {
namespace {

Request appointmentRequest(const Thing& thing, std::string key, LocalDateTime fireAt,
                           Message message) {
    return Request{std::move(key),  fireAt,     Kind::appointment,
                   thing.profileId, {thing.id}, std::move(message)};
}

void addTime(Message& message, const Thing& thing) {
    if (thing.appointmentTime) {
        message.params["time"] = *thing.appointmentTime;
    }
}

} // namespace

Message reminderMessage(const Thing& thing, Tone tone) {
    Message message;
    message.params["title"] = thing.title;
    // Without a momentEnd an overdue message keeps its overdue key but carries no date.
    if (tone == Tone::overdue && thing.momentEnd) {
        message.params["date"] = thing.momentEnd->description();
    }
    message.key = std::string("notif.") + (thing.mode == Mode::task ? "do" : "book") + "." +
                  std::string(rawValue(tone));
    return message;
}

std::vector<Request> appointmentRequests(const Thing& thing, CalendarDate appointmentDay,
                                         const Settings& settings, std::int64_t reminderMinute) {
    std::vector<Request> requests;
    // The appointment day is part of the key, so moving an appointment gives new keys; the "w:"
    // and "a:" prefixes keep its two requests apart.
    const std::string suffix = thing.id + ":" + appointmentDay.description();
    const AppointmentReminders& reminders = settings.appointmentReminders;
    if (reminders.weekBefore) {
        Message message;
        // The "Day" variant is for appointments without a time, where addTime leaves the "time"
        // parameter out.
        message.key = thing.appointmentTime ? "notif.appointment.weekBefore"
                                            : "notif.appointment.weekBeforeDay";
        message.params["title"] = thing.title;
        message.params["date"] = appointmentDay.description();
        addTime(message, thing);
        requests.push_back(appointmentRequest(
            thing, "w:" + suffix, LocalDateTime{appointmentDay.addingDays(-7), reminderMinute},
            std::move(message)));
    }
    // An unset dayBefore and a text that does not parse as a time of day both end as nullopt, and
    // no day-before request is made. For an appointment on the 20th the requests fall on the 13th
    // at reminderMinute and on the 19th at this minute.
    const std::optional<std::int64_t> dayBeforeMinute =
        reminders.dayBefore ? parseTimeOfDay(*reminders.dayBefore) : std::nullopt;
    if (dayBeforeMinute) {
        Message message;
        message.key = thing.appointmentTime ? "notif.appointment.dayBefore"
                                            : "notif.appointment.dayBeforeDay";
        message.params["title"] = thing.title;
        addTime(message, thing);
        requests.push_back(appointmentRequest(
            thing, "a:" + suffix, LocalDateTime{appointmentDay.addingDays(-1), *dayBeforeMinute},
            std::move(message)));
    }
    return requests;
}

} // namespace norvalle::NotificationPlanner
