/*
 * Builds the closed copy of an occurrence kept at its appointment; the occurrence itself stays
 * unchanged.
 */
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Occurrence.hpp"

namespace norvalle {

Occurrence Occurrence::doneAtAppointment(const EngineInput& input) const {
    Occurrence done = *this;
    done.outcome = Outcome::done;
    // Stays absent when there is no appointment day.
    done.completedOn = appointmentDate;
    done.snoozedUntil.reset();
    if (input.tracker.rule.schedule.asAnchor() != nullptr) {
        done.anchorValue = input.scheduleAnchorDate();
    }
    return done;
}

} // namespace norvalle
