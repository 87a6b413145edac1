#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle::NotificationPlanner {

// How reminders for one person are delivered.
enum class NotifyMode { individual, digest, off };

// Argument-dependent lookup of a NotifyMode searches this namespace only: these
// bring in the raw-text JSON forms of core/json/RawValueJSON.hpp.
using norvalle::fromJSON;
using norvalle::toJSON;

} // namespace norvalle::NotificationPlanner

namespace norvalle {

// Any other text reads as JSONDecodingError(dataCorrupted).
template <> struct RawValues<NotificationPlanner::NotifyMode> {
    static constexpr std::string_view name = "NotifyMode";
    static constexpr std::array<std::string_view, 3> texts = {"individual", "digest", "off"};
};

} // namespace norvalle
