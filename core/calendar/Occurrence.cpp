#include "core/calendar/Occurrence.hpp"

#include "core/base/HashCombine.hpp"
#include "core/text/TextEquality.hpp"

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

bool norvalle::Occurrence::operator==(const Occurrence& other) const {
    return text::sameText(id, other.id) && dueDate == other.dueDate && bookedOn == other.bookedOn &&
           appointmentDate == other.appointmentDate &&
           text::sameText(appointmentTime, other.appointmentTime) &&
           text::sameText(appointmentPlace, other.appointmentPlace) &&
           bookedAtExit == other.bookedAtExit && anchorValue == other.anchorValue &&
           snoozedUntil == other.snoozedUntil && bookmarkedOn == other.bookmarkedOn &&
           plannedDate == other.plannedDate && text::sameText(plannedTime, other.plannedTime) &&
           outcome == other.outcome && completedOn == other.completedOn &&
           text::sameText(note, other.note) &&
           text::sameText(calendarEventUid, other.calendarEventUid) &&
           text::sameText(eventId, other.eventId) && text::sameText(doneBy, other.doneBy) &&
           text::sameText(closes, other.closes);
}
