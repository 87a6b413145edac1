#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Occurrence.hpp"

namespace norvalle {

Occurrence Occurrence::doneAtAppointment(const EngineInput& input) const {
    Occurrence done = *this;
    done.outcome = Outcome::done;
    done.completedOn = appointmentDate;
    done.snoozedUntil.reset();
    if (const Schedule::Anchor* anchor = input.tracker.rule.schedule.asAnchor()) {
        auto found = input.anchors.find(anchor->key);
        done.anchorValue = found == input.anchors.end()
                               ? std::nullopt
                               : std::optional<CalendarDate>(found->second);
    }
    return done;
}

} // namespace norvalle
