/*
 * Picks at most one notice from the sync state and decides whether an earlier dismissal hides it.
 * The first condition that holds wins, so the order of the checks is the order of priority.
 * Dismissals are matched by the notice's text identity. For a run of failures that includes its
 * start, so a run starting at another second counts as a new notice.
 */
#include "core/cloud/SyncNotice.hpp"

#include <algorithm>
#include <cstdio>

namespace norvalle::SyncNotice {
namespace {

using std::chrono::seconds;

std::string internetDateTime(TimePoint moment) {
    // Rounding down, not toward zero, puts a moment before 1970 on its own day and keeps the time
    // of day from going negative.
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<seconds>(moment - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

std::optional<Notice> unreachable(TimePoint failingSince, TimePoint now,
                                  std::int64_t unreachableAfter) {
    const auto since = std::chrono::floor<seconds>(failingSince);
    // With a start in whole seconds and a threshold in whole seconds, comparing the
    // whole seconds elapsed is the same as comparing the exact elapsed time.
    const std::int64_t elapsed = (std::chrono::floor<seconds>(now) - since).count();
    // The threshold itself counts as reached: with 300, an elapsed 299 seconds gives nothing and
    // 300 gives the notice.
    if (elapsed < unreachableAfter) {
        return std::nullopt;
    }
    return Notice{Kind::unreachable, TimePoint(since)};
}

bool isDisconnectingStop(const std::optional<std::string>& stop) {
    return stop && std::find(disconnectingStops.begin(), disconnectingStops.end(), *stop) !=
                       disconnectingStops.end();
}

} // namespace

std::string Notice::id() const {
    std::string text(rawValue(kind));
    if (since) {
        text += ':';
        text += internetDateTime(*since);
    }
    return text;
}

std::optional<Notice> notice(const State& state, TimePoint now, std::int64_t unreachableAfter) {
    // While signed out, only a disconnecting stop gives a notice; the flags and the failure start
    // are not looked at.
    if (!state.signedIn) {
        if (isDisconnectingStop(state.stop)) {
            return Notice{Kind::disconnected, std::nullopt};
        }
        return std::nullopt;
    }
    if (state.massDeletion) {
        return Notice{Kind::massDeletion, std::nullopt};
    }
    if (state.paused) {
        return Notice{Kind::paused, std::nullopt};
    }
    if (state.needsUpdate) {
        return Notice{Kind::update, std::nullopt};
    }
    if (state.failingSince) {
        return unreachable(*state.failingSince, now, unreachableAfter);
    }
    return std::nullopt;
}

bool isShown(const std::optional<Notice>& notice, const std::optional<std::string>& dismissedId) {
    if (!notice) {
        return false;
    }
    // A mass deletion is shown even when its own identity was stored as dismissed.
    if (!notice->canDismiss() || !dismissedId) {
        return true;
    }
    return notice->id() != *dismissedId;
}

std::optional<std::string> keptDismissal(const std::optional<std::string>& dismissedId,
                                         const std::optional<Notice>& current) {
    // When the notice goes away or changes, the dismissal lapses. A caller that stores this result
    // will show "paused" again if sync is paused a second time.
    if (dismissedId && current && current->id() == *dismissedId) {
        return dismissedId;
    }
    return std::nullopt;
}

} // namespace norvalle::SyncNotice
