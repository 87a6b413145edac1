/*
 * Fixes which occurrences contribute a calendar event id: those without an outcome, with an event,
 * and dated on or after the given day. Each excluded row fails exactly one of these conditions, so
 * a broken filter shows up as its own id in the result.
 */
#include "core/bookings/OpenAppointmentEvents.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

Occurrence appointment(const char* id, std::optional<const char*> date,
                       std::optional<const char*> eventId,
                       std::optional<Outcome> outcome = std::nullopt) {
    Occurrence occurrence;
    occurrence.id = id;
    if (date)
        occurrence.appointmentDate = CalendarDate::parse(*date);
    if (eventId)
        occurrence.eventId = *eventId;
    occurrence.outcome = outcome;
    return occurrence;
}

TEST(OpenAppointmentEvents, OnlyOpenAppointmentsFromTheDayOnWithAnEvent) {
    std::vector<Occurrence> occurrences{
        appointment("o1", "2025-03-10", "ev-b"),
        appointment("o2", "2025-03-09", "ev-yesterday"),
        appointment("o3", "2025-03-12", "ev-done", Outcome::done),
        appointment("o4", std::nullopt, "ev-no-date"),
        appointment("o5", "2025-03-11", std::nullopt),
        appointment("o6", "2025-04-01", "ev-a"),
        appointment("o7", "2025-03-10", "ev-b"),
    };
    // The day itself counts, as o1 shows. Ids come back sorted rather than in input order, and the
    // ev-b shared by o1 and o7 stays twice.
    EXPECT_EQ(
        BookingEvents::openAppointmentEventIds(occurrences, CalendarDate::parse("2025-03-10")),
        (std::vector<std::string>{"ev-a", "ev-b", "ev-b"}));
    EXPECT_TRUE(
        BookingEvents::openAppointmentEventIds({}, CalendarDate::parse("2025-03-10")).empty());
}

} // namespace
} // namespace norvalle
