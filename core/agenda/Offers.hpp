#pragma once

#include "core/agenda/PanelDrop.hpp"
#include "core/agenda/WeekDrop.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <type_traits>

namespace norvalle {

// The actions a thing offers today in its card, row, menu and drop targets.
struct Offers {
    bool call = false;     // prompt to call and make the appointment
    bool book = false;     // book the appointment
    bool done = false;     // mark the thing done
    bool notDone = false;  // say that a presumed completion did not happen
    bool skip = false;     // skip the current cycle
    bool bookmark = false; // bookmark or unbookmark
    std::optional<WeekDrop> weekDrop;
    std::optional<PanelDrop> panelDrop;

    // Reads only the cycle's status, appointment day and presumed completion, and
    // the rule's mode and schedule kind.
    static Offers make(const Cycle& cycle, const Rule& rule);

    bool operator==(const Offers&) const = default;
};

JSONValue toJSON(const Offers& offers);
Offers fromJSON(const JSONValue& json, std::type_identity<Offers>);

} // namespace norvalle
