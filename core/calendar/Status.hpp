#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// The state of a thing's current cycle, in declaration order.
enum class Status {
    dismissed,
    needsInput,
    ended,
    paused,
    booked,
    scheduled,
    toBook,
    toDo,
    overdue,
};

template <> struct RawValues<Status> {
    static constexpr std::string_view name = "Status";
    static constexpr std::array<std::string_view, 9> texts = {
        "dismissed", "needs_input", "ended", "paused",  "booked",
        "scheduled", "to_book",     "to_do", "overdue",
    };
};

} // namespace norvalle
