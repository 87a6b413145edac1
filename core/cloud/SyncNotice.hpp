#pragma once

#include "core/base/RawValue.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one banner about the cloud sync that the application shows, and whether a
// notice the user dismissed stays hidden.
namespace norvalle::SyncNotice {

using TimePoint = std::chrono::system_clock::time_point;

enum class Kind { disconnected, massDeletion, paused, update, unreachable };

// The codes of the stops after which the account counts as disconnected.
inline constexpr std::array<std::string_view, 3> disconnectingStops{"unauthenticated",
                                                                    "device_removed", "newDevice"};

// What the sync driver knows.
struct State {
    bool signedIn = false;
    std::optional<std::string> stop; // why sync last stopped
    bool paused = false;
    bool needsUpdate = false;
    std::optional<TimePoint> failingSince; // start of the current run of failures
    bool massDeletion = false;             // held back for the user's decision

    bool operator==(const State&) const = default;
};

struct Notice {
    Kind kind;
    std::optional<TimePoint> since; // only for unreachable, in whole seconds

    // The kind's raw text, then for a notice with a time ":" and that time in UTC,
    // "2024-05-01T12:30:00Z".
    std::string id() const;
    bool canDismiss() const { return kind != Kind::massDeletion; }

    bool operator==(const Notice&) const = default;
};

std::optional<Notice> notice(const State& state, TimePoint now, std::int64_t unreachableAfter);

bool isShown(const std::optional<Notice>& notice, const std::optional<std::string>& dismissedId);

// The dismissed identity while it still names the current notice, else nothing.
std::optional<std::string> keptDismissal(const std::optional<std::string>& dismissedId,
                                         const std::optional<Notice>& current);

} // namespace norvalle::SyncNotice

namespace norvalle {

template <> struct RawValues<SyncNotice::Kind> {
    static constexpr std::string_view name = "SyncNotice.Kind";
    static constexpr std::array<std::string_view, 5> texts{"disconnected", "massDeletion", "paused",
                                                           "update", "unreachable"};
};

} // namespace norvalle
