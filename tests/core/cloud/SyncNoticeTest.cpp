/*
 * Tests which sync notice is picked, how it is identified and when a dismissal hides it. A State
 * and the current time give at most one Notice; its id is what a dismissal stores, and isShown and
 * keptDismissal compare that id with the current notice. Times are passed in, so no test depends
 * on the real clock.
 */
#include "core/cloud/SyncNotice.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

using namespace std::chrono;
using SyncNotice::Kind;
using SyncNotice::Notice;
using SyncNotice::TimePoint;

// 2024-05-01 at the given time of day, UTC.
TimePoint mayFirst(int hour, int minute, int second, int millisecond = 0) {
    return sys_days(year(2024) / May / 1) + hours(hour) + minutes(minute) + seconds(second) +
           milliseconds(millisecond);
}

TEST(SyncNoticeTest, PicksTheNoticeByPriority) {
    const TimePoint now = mayFirst(12, 0, 0);
    const TimePoint longAgo = mayFirst(8, 0, 0);
    const Notice massDeletion{Kind::massDeletion, std::nullopt};
    const Notice paused{Kind::paused, std::nullopt};
    const Notice update{Kind::update, std::nullopt};
    const Notice disconnected{Kind::disconnected, std::nullopt};
    // Failing since 08:00 with now at 12:00 makes 14,400 seconds, far past the threshold of 300
    // used below.
    const Notice unreachable{Kind::unreachable, longAgo};
    struct Case {
        const char* what;
        SyncNotice::State state;
        std::optional<Notice> expected;
    };
    // A state lists signed in, the recorded stop, paused, update needed, failing since and mass
    // deletion. While signed in, a recorded stop is ignored. When signed out only the stop counts:
    // flags left set by earlier work must not raise a notice, and a deleted account raises none.
    const Case cases[] = {
        {"mass deletion over pause", {true, {}, true, false, {}, true}, massDeletion},
        {"pause over update", {true, {}, true, true, {}, false}, paused},
        {"update over failures", {true, {}, false, true, longAgo, false}, update},
        {"long failures", {true, {}, false, false, longAgo, false}, unreachable},
        {"all well", {true, {}, false, false, {}, false}, std::nullopt},
        {"signed in, stop still recorded",
         {true, "unauthenticated", false, false, {}, false},
         std::nullopt},
        {"signed out, account deleted",
         {false, "accountDeleted", true, true, longAgo, true},
         std::nullopt},
        {"signed out, no stop", {false, {}, true, true, longAgo, true}, std::nullopt},
        {"signed out, new device", {false, "newDevice", false, false, {}, true}, disconnected},
        {"signed out, unauthenticated",
         {false, "unauthenticated", false, false, {}, false},
         disconnected},
        {"signed out, device removed",
         {false, "device_removed", false, false, {}, false},
         disconnected},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SyncNotice::notice(c.state, now, 300), c.expected) << c.what;
    }
}

TEST(SyncNoticeTest, UnreachableCountsFromTheWholeSecond) {
    // The start at 10:00:00.900 is cut to 10:00:00 both for the waiting time and in the notice.
    const SyncNotice::State failing{true, {}, false, false, mayFirst(10, 0, 0, 900), false};
    const Notice expected{Kind::unreachable, mayFirst(10, 0, 0)};
    // With a threshold of 300 the notice comes at 10:05:00, although only 299.1 seconds have truly
    // passed, and not one millisecond sooner. At 10:00:00.100 the clock is before the real start
    // but not before the whole second, so a threshold of 0 is met. The largest threshold must not
    // overflow into an early notice.
    const std::tuple<TimePoint, std::int64_t, std::optional<Notice>> cases[] = {
        {mayFirst(10, 5, 0), 300, expected},
        {mayFirst(10, 4, 59, 999), 300, std::nullopt},
        {mayFirst(10, 0, 0, 100), 0, expected},
        {mayFirst(9, 59, 0), 0, std::nullopt}, // clock set back behind the start
        {mayFirst(10, 5, 0), std::numeric_limits<std::int64_t>::max(), std::nullopt},
    };
    for (const auto& [now, threshold, notice] : cases) {
        EXPECT_EQ(SyncNotice::notice(failing, now, threshold), notice)
            << threshold << " " << (now - mayFirst(10, 0, 0)).count();
    }
}

TEST(SyncNoticeTest, IdentityNamesTheKindAndTheStartOfFailures) {
    EXPECT_EQ((Notice{Kind::paused, std::nullopt}.id()), "paused");
    EXPECT_EQ((Notice{Kind::massDeletion, std::nullopt}.id()), "massDeletion");
    // The start of the failures is part of the id, so a later run of failures counts as a
    // different notice.
    EXPECT_EQ((Notice{Kind::unreachable, mayFirst(12, 30, 0)}.id()),
              "unreachable:2024-05-01T12:30:00Z");
    // Two seconds before 1970 the count is negative. Rounding toward zero would give the wrong
    // day, so the date has to be rounded down.
    EXPECT_EQ((Notice{Kind::unreachable,
                      sys_days(year(1969) / December / 31) + hours(23) + minutes(59) + seconds(58)}
                   .id()),
              "unreachable:1969-12-31T23:59:58Z");
    EXPECT_FALSE((Notice{Kind::massDeletion, std::nullopt}.canDismiss()));
    EXPECT_TRUE((Notice{Kind::disconnected, std::nullopt}.canDismiss()));
}

TEST(SyncNoticeTest, DismissalHidesOnlyTheSameNoticeWhileItLasts) {
    const std::optional<Notice> paused = Notice{Kind::paused, std::nullopt};
    const std::optional<Notice> massDeletion = Notice{Kind::massDeletion, std::nullopt};
    const std::optional<Notice> firstRun = Notice{Kind::unreachable, mayFirst(10, 0, 0)};
    const std::optional<Notice> secondRun = Notice{Kind::unreachable, mayFirst(11, 0, 0)};
    const std::optional<std::string> none;

    EXPECT_FALSE(SyncNotice::isShown(std::nullopt, "paused"));
    EXPECT_TRUE(SyncNotice::isShown(paused, none));
    EXPECT_FALSE(SyncNotice::isShown(paused, "paused"));
    // A mass deletion cannot be dismissed, so it stays visible even if its own id is stored.
    EXPECT_TRUE(SyncNotice::isShown(massDeletion, "massDeletion"));
    // The stored id names the run that began at 10:00, and the one from 11:00 must appear again.
    EXPECT_TRUE(SyncNotice::isShown(secondRun, firstRun->id()));

    // Paused, dismissed, resumed, paused again: the banner comes back.
    std::optional<std::string> dismissed = paused->id();
    dismissed = SyncNotice::keptDismissal(dismissed, paused);
    EXPECT_EQ(dismissed, "paused");
    // With no current notice the dismissal is dropped. This must happen while the notice is away,
    // because the next pause has the same id, "paused", and would otherwise stay hidden.
    dismissed = SyncNotice::keptDismissal(dismissed, std::nullopt);
    EXPECT_EQ(dismissed, none);
    EXPECT_TRUE(SyncNotice::isShown(paused, dismissed));

    // A stored id is also dropped when the current notice has another one, even of the same kind.
    EXPECT_EQ(SyncNotice::keptDismissal(firstRun->id(), secondRun), none);
    EXPECT_EQ(SyncNotice::keptDismissal(none, paused), none);
}

} // namespace
} // namespace norvalle
