// Calendar access read from the calendar folders, the request that makes the first one
// with a calendar in it and says so, and the week the grid shows with and without access.
#include "tests/app/model/calendar/CalendarRootFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

namespace fs = std::filesystem;
using Access = CalendarService::Access;

// What stands at the calendar root when the model starts.
enum class Root { missing, empty, listable, unlistable };

// A row gives the root to prepare and the access expected before and after the request. The test
// derives the rest from these fields: the number of change signals from whether the two accesses
// differ, and the grid's content from whether access is granted. A new row therefore needs no
// extra expectations, but a new Root value needs its set-up in the test body.
struct AccessCase {
    const char* name;
    Root root;
    Access atStart;
    Access afterRequest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AccessCase; without it a failing parameter prints as raw bytes.
void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << c.name;
}

// The model over the calendar root, with the shipped demo data.
class CalendarAccessTest : public CalendarRootFixture,
                           public ::testing::WithParamInterface<AccessCase> {
protected:
    void SetUp() override {
        CalendarRootFixture::SetUp();
        demoFile = fs::path(NORVALLE_RESOURCE_DIR) / "demo.json";
    }

    // The store must come first: makeStore also builds the calendar service that makeModelOn is
    // given. The first calendar's name decides the folder and the toast checked below.
    void makeModelOverRoot() {
        makeStore(FirstCalendar{"Personal", "#2a8075"});
        makeModelOn(*calendar);
    }
};

TEST_P(CalendarAccessTest, AccessFollowsTheRootsAndTheGridShowsTheDemoWeekWithoutIt) {
    const AccessCase& c = GetParam();
    // For Root::missing nothing is created at all, so the store starts over a path that does not
    // exist.
    if (c.root == Root::empty)
        fs::create_directories(root);
    if (c.root == Root::listable || c.root == Root::unlistable) {
        // The calendar is written while the root is still open; once the mode is none, nothing
        // could be created inside it.
        writeStandupCalendar();
        if (c.root == Root::unlistable) {
            fs::permissions(root, fs::perms::none);
            std::error_code error;
            // The overload with an error code reports the refusal instead of throwing. A user who
            // bypasses permission bits gets no error, so the denied state cannot be produced and
            // the case is skipped.
            fs::directory_iterator probe(root, error);
            if (!error)
                GTEST_SKIP() << "this user reads folders of mode 0000 (root): the folder lists";
        }
    }
    makeModelOverRoot();
    EXPECT_EQ(model->agendaAccess(), c.atStart);
    EXPECT_EQ(model->showsDemoAgenda(), c.atStart != Access::granted);
    EXPECT_EQ(model->weeklyAgenda().size(), 7u) << "the demo week is held whatever the access";
    // Standup starts at 07:00 UTC, which is 08:00 in Paris on that Monday. With any access but
    // granted, the title must come from the demo week instead.
    EXPECT_EQ(mondayTitles(), c.atStart == Access::granted
                                  ? std::vector<std::string>{"Standup"}
                                  : std::vector<std::string>{"Team meeting"});

    // Counting starts after the model is up, so only changes caused by the request are seen. The
    // reference keeps following the counter as signals arrive.
    int& told = count(&AppModel::agendaAccessChanged);
    model->requestAccess();
    EXPECT_EQ(model->agendaAccess(), c.afterRequest);
    // For example, NoRootYet goes from notDetermined to granted and expects one signal, while
    // ARootThatLists stays granted and expects none.
    EXPECT_EQ(told, c.afterRequest == c.atStart ? 0 : 1);
    EXPECT_EQ(model->showsDemoAgenda(), c.afterRequest != Access::granted);
    const bool makesCalendar = c.root == Root::missing || c.root == Root::empty;
    if (makesCalendar) {
        ASSERT_TRUE(fs::is_directory(root));
        // Only a root made by the request has its mode checked: an empty root was created by the
        // test itself, with whatever mode the process gives new folders.
        if (c.root == Root::missing) {
            EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        const auto made = store->calendars();
        ASSERT_EQ(made.size(), 1u) << "the request gives a calendar to write into";
        EXPECT_EQ(made[0].id, (root / "personal").string());
        EXPECT_EQ(model->mainAgendaCalendarId(), made[0].id);
        // The new calendar holds no events, and the demo week must be gone too, so Monday is empty
        // rather than showing "Team meeting".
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
        // Reading the mode needs search permission on the parent folder only, so this works on a
        // root of mode 0000.
        EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::none)
            << "a root that exists is left as it is";
    }
}

// The lambda makes each row's name part of the test name, so names must be unique and hold only
// letters, digits or underscores.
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
