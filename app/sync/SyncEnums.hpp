#pragma once

// The small enumerations of the sync driver, with their text forms.

#include "core/base/RawValue.hpp"

#include <array>
#include <string_view>

namespace norvalle {

// Off without a session token, on with one.
enum class SyncPhase { off, on };

// Why the driver stopped; kept across launches as its text.
enum class SyncStop { signedOut, deviceRemoved, newDevice, accountDeleted };

// Why a pass was asked for.
enum class SyncReason {
    launch,
    foreground,
    change,
    wake,
    network,
    background,
    retry,
    again,
    quit,
    leaving,
    joined,
    manual
};

template <> struct RawValues<SyncPhase> {
    static constexpr std::string_view name = "CloudSync.Phase";
    static constexpr std::array<std::string_view, 2> texts{"off", "on"};
};

template <> struct RawValues<SyncStop> {
    static constexpr std::string_view name = "CloudSync.Stop";
    static constexpr std::array<std::string_view, 4> texts{"unauthenticated", "device_removed",
                                                           "newDevice", "accountDeleted"};
};

template <> struct RawValues<SyncReason> {
    static constexpr std::string_view name = "CloudSync.Reason";
    static constexpr std::array<std::string_view, 12> texts{
        "launch", "foreground", "change", "wake",    "network", "background",
        "retry",  "again",      "quit",   "leaving", "joined",  "manual"};
};

} // namespace norvalle
