/*
 * Pins the rule for settling a booking whose moment on our side differs from the one in the
 * calendar. judge works down a ladder: sides that agree, then which side moved since the last
 * agreement, and the modification stamps only when that leaves no answer. decided turns the
 * verdict into a decision, running a caller's callback only when one side has to follow the other.
 */
#include "core/bookings/FollowVerdict.hpp"

#include <gtest/gtest.h>

namespace norvalle::FollowVerdict {
namespace {

using std::nullopt;

Moment at(const char* date, const char* time = "10:00") {
    return {CalendarDate::parse(date), std::string(time)};
}

const char* const early = "2024-05-01T07:00:00.000Z";
const char* const late = "2024-05-09T07:00:00.000Z";

TEST(FollowVerdict, JudgesAgainstTheLastAgreementThenTheStamps) {
    const Moment ours = at("2024-05-12");
    const Moment theirs = at("2024-05-13");
    const Agreement both{ours, theirs};
    // Differs from both current moments, so judge sees two changed sides and has to fall back on
    // the stamps, just as it does with no agreement at all.
    const Agreement before{at("2024-05-11"), at("2024-05-11")};
    struct Case {
        const char* name;
        bool agree;
        std::optional<std::string_view> theirsModifiedAt;
        std::optional<Agreement> last;
        Verdict expected;
    } cases[] = {
        {"agreeing sides win over everything", true, late, before, Verdict::agreeing},
        {"never agreed, calendar changed later", false, late, nullopt, Verdict::oursFollow},
        {"never agreed, equal stamps", false, early, nullopt, Verdict::theirsFollow},
        {"never agreed, no calendar stamp", false, nullopt, nullopt, Verdict::theirsFollow},
        {"only ours changed", false, late, Agreement{at("2024-05-11"), theirs},
         Verdict::theirsFollow},
        {"only theirs changed", false, nullopt, Agreement{ours, at("2024-05-11")},
         Verdict::oursFollow},
        {"neither changed: the accepted disagreement stays", false, late, both,
         Verdict::keepingLast},
        {"both changed, calendar later", false, late, before, Verdict::oursFollow},
        {"both changed, ours not earlier", false, early, before, Verdict::theirsFollow},
    };
    for (const Case& c : cases) {
        // Our stamp is always early, so the calendar stamp in each row settles the stamp rule:
        // late beats ours, while an equal or absent one lets our moment win.
        const Sides sides{c.agree, ours, early, theirs, c.theirsModifiedAt};
        EXPECT_EQ(judge(sides, c.last), c.expected) << c.name;
    }
}

TEST(FollowVerdict, AMomentChangesWithItsTimeAlone) {
    const Agreement last{at("2024-05-12", "10:00"), at("2024-05-12", "10:00")};
    // The late calendar stamp would give oursFollow if stamps were consulted. The result is
    // theirsFollow because 10:00 to 11:00 on the same date already counts as a change on our side
    // only.
    const Sides sides{false, at("2024-05-12", "11:00"), early, at("2024-05-12", "10:00"), late};
    EXPECT_EQ(judge(sides, last), Verdict::theirsFollow);
}

TEST(FollowVerdict, DecidedCallsOnlyTheFollowOfItsVerdict) {
    using BookingFollow::Action;
    using BookingFollow::Decision;
    const Moment ours = at("2024-05-12");
    const Moment theirs = at("2024-05-13");
    const Agreement last{ours, theirs};
    int calls = 0;
    const auto follow = [&](Moment moment) {
        return [&calls, moment] {
            ++calls;
            return Decision{Action::moveEvent(moment), nullopt};
        };
    };
    const auto decide = [&](bool agree, std::optional<Agreement> kept) {
        const Sides sides{agree, ours, early, theirs, late};
        // The callback order matters: the first runs when theirs follow, the second when ours
        // follow.
        return decided<Decision>(sides, kept, follow(ours), follow(theirs));
    };
    // Agreeing sides record the current pair as the agreement, even though none was kept before.
    EXPECT_EQ(decide(true, nullopt), (Decision{Action::none(), last}));
    EXPECT_EQ(decide(false, last), (Decision{Action::none(), last}));
    EXPECT_EQ(calls, 0);
    // With no agreement the late calendar stamp wins, so only the second callback runs and its
    // decision comes back as it is.
    EXPECT_EQ(decide(false, nullopt), (Decision{Action::moveEvent(theirs), nullopt}));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace norvalle::FollowVerdict
