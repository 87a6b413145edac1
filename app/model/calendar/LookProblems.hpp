#pragma once

// Why the passes could not look at the calendars, said once per change.

#include "app/services/LiveLook.hpp"

#include <set>
#include <string>

namespace norvalle {

// Says each reason the passes' looks could not look (an account folder that cannot be
// listed, a file that cannot be read) once, for booking links and copies alike, until a
// whole pass no longer meets it: a pass a minute does not repeat it.
class LookProblems {
public:
    // Says the look's reasons not said yet; after a pass over everything, forgets those
    // it did not meet, so that they are said again if they come back.
    void say(const LiveLook& look, bool wholePass);

private:
    std::set<std::string> said_;
};

} // namespace norvalle
