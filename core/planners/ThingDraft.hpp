#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineWindow.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/ThingAnswers.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace norvalle {

// A thing as the form's answers describe it.
struct ThingDraft {
    Rule rule;
    std::optional<CalendarDate> dueDate;
    std::optional<CalendarDate> lastDone;

    // The anchor key of a thing's own due date, the one the engine reads.
    static constexpr std::string_view dueAnchorKey = Engine::dueAnchorKey;
    // The schedule of a thing that does not come back: due on its own anchor date.
    static Schedule oneOffSchedule();

    // Never fails: when the engine refuses the draft, `asap` falls due today.
    static ThingDraft make(const ThingAnswers& answers, CalendarDate today);

    bool operator==(const ThingDraft&) const = default;
};

// The key of an anchor schedule; "due" for every other schedule.
std::string anchorKey(const Schedule& schedule);

// Line ends made LF and the text trimmed; absent when nothing is left.
std::optional<std::string> cleanedNote(std::string_view note);

JSONValue toJSON(const ThingDraft& draft);
ThingDraft fromJSON(const JSONValue& json, std::type_identity<ThingDraft>);

} // namespace norvalle
