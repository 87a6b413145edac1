// Notifications that come after their day.
#include "app/services/LateNotifications.hpp"

#include "core/calendar/CalendarDateText.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace norvalle {

namespace {

// A member that is there but is not a string counts as missing, so callers see one kind of
// absence.
std::optional<std::string> textMember(const PendingNotification& notification, const char* key) {
    const auto* value = notification.userInfo.find(key);
    if (value && value->isString())
        return value->asString();
    return std::nullopt;
}

// None both when the member is missing and when its text cannot be read as a date; the
// notification is then judged by its kind instead.
std::optional<CalendarDate> appointmentDayOf(const PendingNotification& notification) {
    auto text = textMember(notification, lateAppointmentDayKey);
    return text ? readCalendarDate(*text) : std::nullopt;
}

// Reminders and digests speak of the day they come on; a newer one replaces them.
bool speaksOfItsDay(const PendingNotification& notification) {
    auto kind = textMember(notification, "kind");
    return kind == "reminder" || kind == "digest";
}

// Whether `newer` says again what the late `notification` says: the same kind, for the
// same person, of a later day that has come.
bool saysAgain(const PendingNotification& newer, const PendingNotification& notification,
               CalendarDate today) {
    // With today the 12th, a notification of the 10th is said again by one of the 11th or the
    // 12th, but not by one of the 13th, which has not come yet. Two missing kinds would compare
    // equal, so the caller asks speaksOfItsDay first.
    return newer.threadIdentifier == notification.threadIdentifier &&
           textMember(newer, "kind") == textMember(notification, "kind") &&
           newer.fireAt.date > notification.fireAt.date && newer.fireAt.date <= today;
}

} // namespace

std::vector<PendingNotification>
lateNotificationsAsTheyReadOn(std::vector<PendingNotification> due,
                              const std::vector<PendingNotification>& pending, CalendarDate today) {
    std::vector<PendingNotification> shown;
    for (auto& notification : due) {
        if (notification.fireAt.date >= today) {
            shown.push_back(std::move(notification));
            continue;
        }
        // The appointment's day decides here, whatever the kind. With today the 12th, an
        // appointment of the 11th is left out, one of the 12th takes its body for the day, and one
        // of the 13th keeps the body it was written with.
        if (auto appointment = appointmentDayOf(notification)) {
            if (*appointment < today)
                continue;
            if (auto onTheDay = textMember(notification, lateOnTheDayBodyKey);
                onTheDay && *appointment == today)
                notification.body = *onTheDay;
            shown.push_back(std::move(notification));
            continue;
        }
        auto replaced = [&](const PendingNotification& other) {
            return saysAgain(other, notification, today);
        };
        // Those already put in `shown` have been moved from, so `due` has to come earliest first:
        // a newer notification then still stands whole further on.
        if (speaksOfItsDay(notification) && (std::any_of(due.begin(), due.end(), replaced) ||
                                             std::any_of(pending.begin(), pending.end(), replaced)))
            continue;
        shown.push_back(std::move(notification));
    }
    return shown;
}

} // namespace norvalle
