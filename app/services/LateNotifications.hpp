#pragma once

// What notifications that come after their day (the computer slept through it) say.

#include "app/services/NotificationCenter.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <vector>

namespace norvalle {

// The userInfo members a notification carries for the day it comes late on: the day its
// appointment is on ("YYYY-MM-DD"), and the body it shows on that day ("Today at 11:00: …"
// where it was written for the day before).
inline constexpr const char* lateAppointmentDayKey = "appointmentDay";
inline constexpr const char* lateOnTheDayBodyKey = "onTheDayBody";

// The notifications of `due` as they read on `today`, in their order. One whose day is
// past says the day as it is now: one written for the day before an appointment that is
// today shows its body for the day itself, and one whose appointment has passed is left
// out. A reminder or digest of a past day is left out where a newer one of the same kind
// for the same person, due by today (among `due` or still `pending`), says it again.
std::vector<PendingNotification>
lateNotificationsAsTheyReadOn(std::vector<PendingNotification> due,
                              const std::vector<PendingNotification>& pending, CalendarDate today);

} // namespace norvalle
