// The model's answers to a new day, another time zone and an activation: only the
// activation runs the calendar handler, all three the notification refresh; today and
// now follow the zone; a new day on the clock gives a fresh listing and derived data.
#include "app/clock/DayAndZoneWatch.hpp"
#include "tests/app/model/notifications/NotificationFixture.hpp"
#include "tests/support/FakeTimeNotices.hpp"
#include "tests/support/FakeWallClockJumps.hpp"

namespace norvalle {
namespace {

using Authorization = NotificationAuthorization;

class DayAndZoneChangesTest : public NotificationFixture {
protected:
    // The model lets go of the notices before they go.
    void TearDown() override { model.reset(); }

    FakeTimeNotices notices;
    FakeWallClockJumps jumps;
};

TEST_F(DayAndZoneChangesTest, ActivationAloneRunsTheCalendarHandlerAndEachRunsTheRefresh) {
    timeNotices = &notices;
    center->authorization = Authorization::granted;
    start();
    storeOverdueThing();
    settle();
    struct Case {
        const char* name;
        std::function<void()> notice;
        std::int64_t calendarRuns;
    } cases[] = {
        {"a new day", [&] { notices.newDay(); }, 0},
        {"another zone", [&] { notices.newZone("Europe/Berlin"); }, 0},
        {"an activation",
         [&] {
             activity.setActive(false);
             activity.setActive(true);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int refreshes = center->statusReads;
        const std::int64_t revision = model->calendarsRevision();
        c.notice();
        settle();
        EXPECT_EQ(center->statusReads - refreshes, 1) << "one refresh";
        EXPECT_EQ(model->calendarsRevision() - revision, c.calendarRuns);
    }
    model.reset();
    EXPECT_FALSE(notices.isHeard()) << "a model gone hears no notice";
}

TEST_F(DayAndZoneChangesTest, TodayAndNowAreReadInTheZoneTheSystemChangedTo) {
    timeNotices = &notices;
    start();
    clock.advance(std::chrono::hours(4));
    EXPECT_EQ(model->today(), CalendarDate::parse("2025-03-14")) << "14:26 in Paris";
    notices.newZone("Pacific/Kiritimati");
    EXPECT_EQ(model->today(), CalendarDate::parse("2025-03-15"));
    EXPECT_EQ(model->now().minutes, 3 * 60 + 26);
    EXPECT_EQ(syncChanges.currentDay(), CalendarDate::parse("2025-03-15"));
}

TEST_F(DayAndZoneChangesTest, MidnightOnTheClockGivesAFreshListingAndDerivedData) {
    DayAndZoneWatch watch(clock, jumps, [] { return std::string("Europe/Paris"); });
    timeNotices = &watch;
    center->authorization = Authorization::granted;
    start();
    Tracker tomorrow = ActionFixture::thing("t-tomorrow", "Call the bank", Schedule::once());
    tomorrow.startDate = CalendarDate::parse("2025-03-15");
    storeThing(tomorrow);
    settle();
    const std::shared_ptr<const Listing> before = model->listing();
    const Cycle cycleBefore = before->entry("t-tomorrow")->cycle();
    EXPECT_EQ(model->derived().today, CalendarDate::parse("2025-03-14"));
    const int refreshes = center->statusReads;

    // 23:00 UTC is midnight in Paris; the refresh follows half a second later.
    clock.advance(std::chrono::hours(13) + std::chrono::minutes(33) + std::chrono::seconds(6));
    EXPECT_EQ(center->statusReads, refreshes) << "not yet midnight";
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(center->statusReads - refreshes, 1) << "the new day's refresh";

    const std::shared_ptr<const Listing> after = model->listing();
    EXPECT_NE(after->entry("t-tomorrow")->cycle(), cycleBefore);
    EXPECT_EQ(before->entry("t-tomorrow")->cycle(), cycleBefore) << "a held listing stays whole";
    EXPECT_EQ(model->derived().today, CalendarDate::parse("2025-03-15"));
    model.reset();
}

} // namespace
} // namespace norvalle
