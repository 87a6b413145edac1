// Calendar access read from the calendar folders, the request that makes the first one
// with a calendar in it and says so, and the week the grid shows with and without access.
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

namespace fs = std::filesystem;
using Access = CalendarService::Access;

// What stands at the calendar root when the model starts.
enum class Root { missing, empty, listable, unlistable };

struct AccessCase {
    const char* name;
    Root root;
    Access atStart;
    Access afterRequest;
};

void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << c.name;
}

// A model over a real calendar root, $XDG_DATA_HOME/calendars beside the data folder,
// with the shipped demo data, on Friday 14 March 2025 in Paris.
class CalendarAccessTest : public AppModelFixture,
                           public ::testing::WithParamInterface<AccessCase> {
protected:
    fs::path root = folder.parent_path() / "calendars";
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
        demoFile = fs::path(NORVALLE_RESOURCE_DIR) / "demo.json";
    }

    void TearDown() override {
        model.reset();
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
    }

    // A calendar with one timed event on Monday at 08:00.
    void writeCalendar() {
        writeFile(root / "family" / "displayname", "Family\n");
        writeFile(root / "family" / "standup.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                  "BEGIN:VEVENT\r\nUID:standup@example.org\r\nDTSTAMP:20250101T000000Z\r\n"
                  "DTSTART:20250310T070000Z\r\nDTEND:20250310T073000Z\r\nSUMMARY:Standup\r\n"
                  "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    void makeModelOverRoot() {
        store = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(root.string())}, zone, clock,
            FirstCalendar{"Personal", "#2a8075"});
        calendar = std::make_unique<CalendarService>(store, zone);
        makeModelOn(*calendar);
    }

    std::vector<std::string> mondayTitles() const {
        EXPECT_TRUE(settledListings(*store));
        std::vector<std::string> titles;
        for (const GridEvent& event : model->gridEvents(monday))
            titles.push_back(event.title);
        return titles;
    }
};

TEST_P(CalendarAccessTest, AccessFollowsTheRootsAndTheGridShowsTheDemoWeekWithoutIt) {
    const AccessCase& c = GetParam();
    if (c.root == Root::empty)
        fs::create_directories(root);
    if (c.root == Root::listable || c.root == Root::unlistable) {
        writeCalendar();
        if (c.root == Root::unlistable) {
            fs::permissions(root, fs::perms::none);
            std::error_code error;
            fs::directory_iterator probe(root, error);
            if (!error)
                GTEST_SKIP() << "this user reads folders of mode 0000 (root): the folder lists";
        }
    }
    makeModelOverRoot();
    EXPECT_EQ(model->agendaAccess(), c.atStart);
    EXPECT_EQ(model->showsDemoAgenda(), c.atStart != Access::granted);
    EXPECT_EQ(model->weeklyAgenda().size(), 7u) << "the demo week is held whatever the access";
    EXPECT_EQ(mondayTitles(), c.atStart == Access::granted
                                  ? std::vector<std::string>{"Standup"}
                                  : std::vector<std::string>{"Team meeting"});

    int& told = count(&AppModel::agendaAccessChanged);
    model->requestAccess();
    EXPECT_EQ(model->agendaAccess(), c.afterRequest);
    EXPECT_EQ(told, c.afterRequest == c.atStart ? 0 : 1);
    EXPECT_EQ(model->showsDemoAgenda(), c.afterRequest != Access::granted);
    const bool makesCalendar = c.root == Root::missing || c.root == Root::empty;
    if (makesCalendar) {
        ASSERT_TRUE(fs::is_directory(root));
        if (c.root == Root::missing) {
            EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        const auto made = store->calendars();
        ASSERT_EQ(made.size(), 1u) << "the request gives a calendar to write into";
        EXPECT_EQ(made[0].id, (root / "personal").string());
        EXPECT_EQ(model->mainAgendaCalendarId(), made[0].id);
        EXPECT_TRUE(mondayTitles().empty());
        ASSERT_TRUE(model->toast()) << "the calendar made is told, with its folder";
        EXPECT_EQ(model->toast()->message, "Norvalle made the calendar Personal: its events are "
                                           "kept in the folder " +
                                               made[0].id + ".");
        EXPECT_EQ(model->toast()->masked, "Norvalle made the calendar Hidden calendar: its events "
                                          "are kept in the folder " +
                                              made[0].id + ".");
    } else {
        EXPECT_FALSE(model->toast()) << "no calendar made, nothing to tell";
    }
    if (c.root == Root::unlistable) {
        EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::none)
            << "a root that exists is left as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roots, CalendarAccessTest,
    ::testing::Values(
        AccessCase{"NoRootYet", Root::missing, Access::notDetermined, Access::granted},
        AccessCase{"ARootWithoutCalendars", Root::empty, Access::notDetermined, Access::granted},
        AccessCase{"ARootThatLists", Root::listable, Access::granted, Access::granted},
        AccessCase{"ARootThatCannotBeListed", Root::unlistable, Access::denied, Access::denied}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return info.param.name; });

} // namespace
} // namespace norvalle
