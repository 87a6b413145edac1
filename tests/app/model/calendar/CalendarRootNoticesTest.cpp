// A calendar root that another program makes unreadable and then readable again, under
// a model that shows its week: the week follows it, without a step of the user's.
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

namespace fs = std::filesystem;

class CalendarRootNotices : public AppModelFixture {
protected:
    fs::path root = temp / "calendars";
    std::shared_ptr<VdirCalendarStore> store;
    const CalendarDate monday = CalendarDate::parse("2025-03-10");

    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "model-test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
        AppModelFixture::SetUp();
        writeFile(root / "family" / "displayname", "Family\n");
        writeFile(root / "family" / "standup.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                  "BEGIN:VEVENT\r\nUID:standup@example.org\r\nDTSTAMP:20250101T000000Z\r\n"
                  "DTSTART:20250310T070000Z\r\nDTEND:20250310T073000Z\r\nSUMMARY:Standup\r\n"
                  "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    void TearDown() override {
        model.reset();
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
    }

    std::vector<std::string> mondayTitles() const {
        EXPECT_TRUE(settledListings(*store));
        std::vector<std::string> titles;
        for (const GridEvent& event : model->gridEvents(monday))
            titles.push_back(event.title);
        return titles;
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
    store = std::make_shared<VdirCalendarStore>(
        std::vector<QString>{QString::fromStdString(root.string())}, zone, clock);
    calendar = std::make_unique<CalendarService>(store, zone);
    makeModelOn(*calendar);
    ASSERT_EQ(mondayTitles(), std::vector<std::string>{"Standup"});

    fs::permissions(root, fs::perms::none);
    ASSERT_TRUE(untilMondayShows({})) << "a root that cannot be listed shows nothing";
    fs::permissions(root, fs::perms::owner_all);
    EXPECT_TRUE(untilMondayShows({"Standup"}));
}

} // namespace
} // namespace norvalle
