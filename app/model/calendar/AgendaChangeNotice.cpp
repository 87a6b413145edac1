// The wording of the main-agenda change notice.
#include "app/model/calendar/AgendaChangeNotice.hpp"

namespace norvalle {

// Every change other than toNorvalle takes the system wording. With `masked` set, the calendar's
// own name does not enter the sentence at all.
std::string agendaChangeNoticeText(const Phrases& phrases, BookingEvents::AgendaChange change,
                                   const std::string& calendar, bool masked) {
    const std::string name = masked ? phrases.text("settings.hiddenName") : calendar;
    const char* key = change == BookingEvents::AgendaChange::toNorvalle
                          ? "settings.mainAgendaChangedToApp"
                          : "settings.mainAgendaChangedToSystem";
    return phrases.sentence(key, {name});
}

} // namespace norvalle
