// The day and zone watch on the virtual clock: midnight in the zone as it stands, a
// wait that counts through suspend and is measured again after a wall clock jump or a
// zone change, a jump within the day told as a clock change, and zone changes told
// once, the process's own TZ included.
#include "app/clock/DayAndZoneWatch.hpp"

#include "tests/support/FakeWallClockJumps.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QDateTime>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {
namespace {

using namespace std::chrono_literals;
using Change = TimeNotices::Change;

WallMoment at(const char* utc) {
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    return WallMoment{std::chrono::milliseconds{moment.toMSecsSinceEpoch()}};
}

struct Notice {
    Change change;
    WallMoment wall;
};

class DayAndZoneWatchTest : public ::testing::Test {
protected:
    // The watch from `start`, in `zone` until the test changes it.
    void watchFrom(const char* start, std::string zone = "Europe/Paris") {
        clock.emplace(at(start));
        zone_ = std::move(zone);
        watch.emplace(*clock, jumps, [this] { return zone_; });
        watch->setListener([this](Change change) {
            notices.push_back({change, clock->wallNow()});
        });
    }

    std::vector<WallMoment> dayNotices() const {
        std::vector<WallMoment> walls;
        for (const Notice& notice : notices)
            if (notice.change == Change::day)
                walls.push_back(notice.wall);
        return walls;
    }

    std::optional<VirtualClock> clock;
    FakeWallClockJumps jumps;
    std::string zone_;
    std::optional<DayAndZoneWatch> watch;
    std::vector<Notice> notices;
};

TEST_F(DayAndZoneWatchTest, ANewDayIsToldAtEachLocalMidnightWhateverTheDayLasts) {
    // Paris springs forward on Sunday 30 March 2025: that day has 23 hours.
    watchFrom("2025-03-29T22:59:00Z");
    clock->advance(59s);
    EXPECT_TRUE(notices.empty());
    clock->advance(1s);
    clock->advance(48h);
    EXPECT_EQ(dayNotices(),
              (std::vector<WallMoment>{at("2025-03-29T23:00:00Z"), at("2025-03-30T22:00:00Z"),
                                       at("2025-03-31T22:00:00Z")}));
    EXPECT_EQ(clock->pendingTimers(), 1u) << "one wait, armed again after each";
}

TEST_F(DayAndZoneWatchTest, AMidnightPassedInSuspendIsToldAtTheWake) {
    watchFrom("2025-03-14T22:30:00Z");
    clock->suspend(2h);
    EXPECT_EQ(dayNotices(), std::vector<WallMoment>{at("2025-03-15T00:30:00Z")});
}

TEST_F(DayAndZoneWatchTest, AWallClockJumpMeasuresTheWaitAgain) {
    struct Case {
        const char* name;
        const char* start;
        const char* setTo;
        // The day notices, the one at the jump included.
        std::vector<const char*> days;
        // Whether the jump itself is told as a clock change, the day being the same.
        bool toldAsClock;
    } cases[] = {
        {"forward within the day: midnight comes sooner",
         "2025-03-14T09:00:00Z",
         "2025-03-14T19:00:00Z",
         {"2025-03-14T23:00:00Z"},
         true},
        {"forward past midnight: told at once",
         "2025-03-14T09:00:00Z",
         "2025-03-15T07:00:00Z",
         {"2025-03-15T07:00:00Z", "2025-03-15T23:00:00Z"},
         false},
        {"back over midnight: the earlier day, and its midnight again",
         "2025-03-15T00:30:00Z",
         "2025-03-14T21:30:00Z",
         {"2025-03-14T21:30:00Z", "2025-03-14T23:00:00Z"},
         false},
        {"back within the day: no early notice",
         "2025-03-14T20:00:00Z",
         "2025-03-14T10:00:00Z",
         {"2025-03-14T23:00:00Z"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        watchFrom(c.start);
        clock->setWall(at(c.setTo));
        jumps.jump();
        const std::vector<Notice> atTheJump = notices;
        ASSERT_EQ(atTheJump.size(), 1u) << "one notice of the jump";
        EXPECT_EQ(atTheJump[0].change, c.toldAsClock ? Change::clock : Change::day);
        // Up to the next midnight after the last notice expected, and a little more.
        clock->advance(1h);
        const WallMoment lastExpected = at(c.days.back());
        while (clock->wallNow() < lastExpected + 1min)
            clock->advance(1h);
        std::vector<WallMoment> expected;
        for (const char* day : c.days)
            expected.push_back(at(day));
        EXPECT_EQ(dayNotices(), expected);
        watch.reset();
    }
    EXPECT_FALSE(jumps.isHeard()) << "a watch gone hears no jump";
}

TEST_F(DayAndZoneWatchTest, AnotherZoneIsToldOnceAndItsMidnightIsTheNextDay) {
    watchFrom("2025-03-14T09:26:53Z");
    watch->zoneMayHaveChanged();
    EXPECT_TRUE(notices.empty()) << "the same zone";

    zone_ = "Asia/Tokyo";
    watch->zoneMayHaveChanged();
    watch->zoneMayHaveChanged();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].change, Change::zone);
    EXPECT_EQ(watch->zoneId(), "Asia/Tokyo");

    clock->advance(24h);
    EXPECT_EQ(dayNotices(), std::vector<WallMoment>{at("2025-03-14T15:00:00Z")});
}

TEST_F(DayAndZoneWatchTest, AZoneChangedWithoutANoticeIsFoundAtTheNextMidnight) {
    watchFrom("2025-03-14T22:30:00Z");
    zone_ = "America/New_York";
    clock->advance(31min);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].change, Change::zone) << "not a day in Paris";
    clock->advance(24h);
    EXPECT_EQ(dayNotices(), std::vector<WallMoment>{at("2025-03-15T04:00:00Z")});
}

// The zone as the process reads it: a TZ set for the process wins over the system's.
TEST(SystemZone, TheProcessTimeZoneVariableIsReadAgainAtEachNotice) {
    const char* former = std::getenv("TZ");
    const std::optional<std::string> saved =
        former ? std::optional<std::string>(former) : std::nullopt;
    ::setenv("TZ", "Europe/Paris", 1);
    VirtualClock clock(at("2025-03-14T09:26:53Z"));
    FakeWallClockJumps jumps;
    DayAndZoneWatch watch(clock, jumps);
    std::vector<Change> changes;
    watch.setListener([&](Change change) { changes.push_back(change); });
    EXPECT_EQ(watch.zoneId(), "Europe/Paris");

    ::setenv("TZ", "Pacific/Auckland", 1);
    watch.zoneMayHaveChanged();
    EXPECT_EQ(changes, std::vector<Change>{Change::zone});
    EXPECT_EQ(watch.zoneId(), "Pacific/Auckland");

    if (saved)
        ::setenv("TZ", saved->c_str(), 1);
    else
        ::unsetenv("TZ");
}

} // namespace
} // namespace norvalle
