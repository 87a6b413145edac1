// The test of a completion's appointment against the one before.
#include "app/model/calendar/DoneAppointment.hpp"

namespace norvalle {

// Decides whether a finished occurrence carries news about its appointment, by looking up its
// earlier self by id and comparing day, then time.
bool doneAppointmentChanged(const Occurrence& occurrence,
                            const std::map<std::string, const Occurrence*>& before) {
    if (!occurrence.isDone() || !occurrence.appointmentDate)
        return false;
    auto earlier = before.find(occurrence.id);
    if (earlier == before.end())
        return true;
    const Occurrence& previous = *earlier->second;
    if (!previous.isDone() || previous.appointmentDate != occurrence.appointmentDate)
        return true;
    // Both sides become optionals so that a missing time compares too: none against "09:30"
    // differs, none against none does not.
    return std::optional<std::string>(previous.appointmentTime) !=
           std::optional<std::string>(occurrence.appointmentTime);
}

} // namespace norvalle
