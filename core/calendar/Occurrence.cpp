#include "core/calendar/Occurrence.hpp"

#include "core/calendar/HashCombine.hpp"

std::size_t
std::hash<norvalle::Occurrence>::operator()(const norvalle::Occurrence& occurrence) const noexcept {
    std::size_t seed = 0;
    norvalle::hashCombine(seed, occurrence.id);
    norvalle::hashCombine(seed, occurrence.dueDate);
    norvalle::hashCombine(seed, occurrence.bookedOn);
    norvalle::hashCombine(seed, occurrence.appointmentDate);
    norvalle::hashCombine(seed, occurrence.appointmentTime);
    norvalle::hashCombine(seed, occurrence.appointmentPlace);
    norvalle::hashCombine(seed, occurrence.bookedAtExit);
    norvalle::hashCombine(seed, occurrence.anchorValue);
    norvalle::hashCombine(seed, occurrence.snoozedUntil);
    norvalle::hashCombine(seed, occurrence.bookmarkedOn);
    norvalle::hashCombine(seed, occurrence.plannedDate);
    norvalle::hashCombine(seed, occurrence.plannedTime);
    norvalle::hashCombine(seed, occurrence.outcome);
    norvalle::hashCombine(seed, occurrence.completedOn);
    norvalle::hashCombine(seed, occurrence.note);
    norvalle::hashCombine(seed, occurrence.calendarEventUid);
    norvalle::hashCombine(seed, occurrence.eventId);
    norvalle::hashCombine(seed, occurrence.doneBy);
    norvalle::hashCombine(seed, occurrence.closes);
    return seed;
}
