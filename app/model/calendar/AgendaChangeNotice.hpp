#pragma once

// The one sentence the settings show after the main agenda changed place.

#include "app/presentation/Phrases.hpp"
#include "core/bookings/BookingAfterChanges.hpp"
#include "core/text/TextEquality.hpp"

#include <string>

namespace norvalle {

struct AgendaChangeNotice {
    BookingEvents::AgendaChange change = BookingEvents::AgendaChange::toSystem;
    // The name of the calendar concerned.
    std::string calendar;

    // Both fields equal, the name under canonical equivalence.
    bool operator==(const AgendaChangeNotice& other) const {
        return change == other.change && text::sameText(calendar, other.calendar);
    }
};

// "settings.mainAgendaChangedToApp" or "...ToSystem" filled with the calendar's name,
// or with "settings.hiddenName" while the titles are masked; a name ending in a full
// stop gets no second one.
std::string agendaChangeNoticeText(const Phrases& phrases, BookingEvents::AgendaChange change,
                                   const std::string& calendar, bool masked);

} // namespace norvalle
