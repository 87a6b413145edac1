#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace norvalle {

// One window on a thing's row of the year frieze.
struct YearWindow {
    enum class Kind {
        call, // an appointment is to be called for and booked
        act,  // a task is to be done
        late, // the stretch after the window while the thing is overdue
    };

    CalendarDate from;
    CalendarDate to;
    Kind kind = Kind::act;
    // Belongs to a coming cycle rather than the current one.
    bool projected = false;

    // The current window (unless an appointment is set) with its late stretch
    // when overdue, then the projected windows of rules of 60 days or more, each
    // kept whole when it meets [from, until). Throws the engine's EngineError.
    static std::vector<YearWindow> windows(const EngineInput& input, CalendarDate from,
                                           CalendarDate until);

    bool operator==(const YearWindow&) const = default;
};

template <> struct RawValues<YearWindow::Kind> {
    static constexpr std::string_view name = "YearWindow.Kind";
    static constexpr std::array<std::string_view, 3> texts = {"call", "act", "late"};
};

JSONValue toJSON(const YearWindow& window);
YearWindow fromJSON(const JSONValue& json, std::type_identity<YearWindow>);

} // namespace norvalle
