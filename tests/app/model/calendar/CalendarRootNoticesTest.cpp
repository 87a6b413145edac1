// A calendar root that another program makes unreadable and then readable again, under
// a model that shows its week: the week follows it, without a step of the user's.
#include "tests/app/model/calendar/CalendarRootFixture.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

namespace fs = std::filesystem;

class CalendarRootNotices : public CalendarRootFixture {
protected:
    void SetUp() override {
        CalendarRootFixture::SetUp();
        writeStandupCalendar();
    }

    // Lets time run, the store's notices told, until the week shows `titles`.
    bool untilMondayShows(const std::vector<std::string>& titles) {
        QDeadlineTimer deadline(5000);
        while (mondayTitles() != titles && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            clock.advance(VdirCalendarStore::noticeQuiet);
        }
        return mondayTitles() == titles;
    }
};

TEST_F(CalendarRootNotices, ARootReadableAgainShowsItsWeekByItself) {
    // The store's threads meet the permission bits as any user, root too.
    WithoutPermissionOverride asAnyUser;
    makeStore();
    makeModelOn(*calendar);
    ASSERT_EQ(mondayTitles(), std::vector<std::string>{"Standup"});

    fs::permissions(root, fs::perms::none);
    ASSERT_TRUE(untilMondayShows({})) << "a root that cannot be listed shows nothing";
    fs::permissions(root, fs::perms::owner_all);
    EXPECT_TRUE(untilMondayShows({"Standup"}));
}

} // namespace
} // namespace norvalle
