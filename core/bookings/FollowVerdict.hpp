#pragma once

#include "core/bookings/BookingFollow.hpp"

#include <optional>
#include <string_view>

// The judgement both follow rules share once both sides exist: the planner's
// side (a booking, or an own event) and the calendar's side (the linked event,
// or the copy). Agreements hold ours as `booking` and theirs as `event`.
namespace norvalle::FollowVerdict {

using BookingFollow::Agreement;
using BookingFollow::Moment;

struct Sides {
    // The two stand at the same moment, by the rule's own measure.
    bool agree = false;
    // Our moment as agreements store it, and when our side last changed.
    Moment ours;
    std::string_view oursUpdatedAt;
    // The calendar's moment, and when the calendar last changed it, if known.
    Moment theirs;
    std::optional<std::string_view> theirsModifiedAt;
};

enum class Verdict {
    // Nothing to move: the two moments become the agreement.
    agreeing,
    // Nothing to move and nothing new to agree on: the last agreement stays.
    keepingLast,
    // The calendar's side moves to ours.
    theirsFollow,
    // Our side moves to the calendar's.
    oursFollow,
};

// Against the last agreement, the side that alone changed since is followed;
// with no agreement, or when both changed, the later change wins (ours on a
// tie or an unknown calendar time). Pure and total.
Verdict judge(const Sides& sides, const std::optional<Agreement>& last);

// The rule's decision for the verdict: nothing to move while the sides agree
// (the two moments stored) or keep the last agreement, else what the rule's own
// `theirsFollow` or `oursFollow` returns. `Decision` holds `action` and `last`,
// its action type offering none().
template <class Decision, class TheirsFollow, class OursFollow>
Decision decided(const Sides& sides, const std::optional<Agreement>& last,
                 TheirsFollow theirsFollow, OursFollow oursFollow) {
    using Action = decltype(Decision::action);
    switch (judge(sides, last)) {
    case Verdict::agreeing:
        return {Action::none(), Agreement{sides.ours, sides.theirs}};
    case Verdict::theirsFollow:
        return theirsFollow();
    case Verdict::oursFollow:
        return oursFollow();
    case Verdict::keepingLast:
        break;
    }
    return {Action::none(), last};
}

} // namespace norvalle::FollowVerdict
