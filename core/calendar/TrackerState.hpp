#pragma once

#include "core/base/RawValue.hpp"

namespace norvalle {

// Whether a thing is followed.
enum class TrackerState { active, paused, dismissed };

template <> struct RawValues<TrackerState> {
    static constexpr std::string_view name = "TrackerState";
    static constexpr std::array<std::string_view, 3> texts = {"active", "paused", "dismissed"};
};

} // namespace norvalle
