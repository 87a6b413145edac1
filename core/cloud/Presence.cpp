/*
 * Rules out one case after another: reporting disabled, already sent today, no counter yet. A
 * remaining counter is reported, and renewed at thirteen months or without a start day.
 */
#include "core/cloud/Presence.hpp"

namespace norvalle::Presence {

Decision decide(const State& state, CalendarDate today) {
    if (!state.enabled) {
        return Decision{.forget = state.counter.has_value()};
    }
    if (state.sentDay == today) {
        return Decision{};
    }
    if (!state.counter) {
        return Decision{.send = true, .renew = true, .fresh = true};
    }
    const bool due = !state.since || today >= state.since->addingMonths(renewAfterMonths);
    return Decision{.send = true, .renew = due};
}

} // namespace norvalle::Presence
