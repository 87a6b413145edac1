#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// Whether a thing is an appointment to book or a task the user does alone.
enum class Mode { appointment, task };

template <> struct RawValues<Mode> {
    static constexpr std::string_view name = "Mode";
    static constexpr std::array<std::string_view, 2> texts = {"appointment", "task"};
};

} // namespace norvalle
