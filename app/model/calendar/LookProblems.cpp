// Saying why the passes could not look, once per change.
#include "app/model/calendar/LookProblems.hpp"

#include "core/base/Diagnostics.hpp"

namespace norvalle {

// Reports why calendars could not be looked up, remembering the reasons already said.
void LookProblems::say(const LiveLook& look, bool wholePass) {
    const std::set<std::string> met = look.problems();
    for (const std::string& reason : met)
        if (!said_.contains(reason))
            Diagnostics::report("CalendarMirror",
                                "the calendars cannot be looked up, " + reason +
                                    "; the bookings and copies they may hold are left as they are");
    // With reasons A and B said, a whole pass that meets only B leaves B remembered; a partial
    // pass leaves both.
    if (wholePass)
        said_ = met;
    else
        said_.insert(met.begin(), met.end());
}

} // namespace norvalle
