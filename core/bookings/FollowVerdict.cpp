#include "core/bookings/FollowVerdict.hpp"

namespace norvalle::FollowVerdict {
namespace {

// The later change wins, its stamps compared as text; ours when the calendar's
// is unknown.
Verdict byStamps(const Sides& sides) {
    if (sides.theirsModifiedAt && sides.oursUpdatedAt < *sides.theirsModifiedAt) {
        return Verdict::oursFollow;
    }
    return Verdict::theirsFollow;
}

} // namespace

Verdict judge(const Sides& sides, const std::optional<Agreement>& last) {
    if (sides.agree) {
        return Verdict::agreeing;
    }
    if (!last) {
        return byStamps(sides);
    }
    const bool oursChanged = sides.ours != last->booking;
    const bool theirsChanged = sides.theirs != last->event;
    if (oursChanged && !theirsChanged) {
        return Verdict::theirsFollow;
    }
    if (theirsChanged && !oursChanged) {
        return Verdict::oursFollow;
    }
    if (!oursChanged) {
        return Verdict::keepingLast;
    }
    return byStamps(sides);
}

} // namespace norvalle::FollowVerdict
