/*
 * Checks the menu of actions for one thing against a real model: which items it offers, what
 * choosing one does to the model and the session, and when it comes up empty. Each test stores
 * trackers through the fixture, builds a menu for a tracker id and fills it with rebuild(), then
 * reads or triggers its actions. After a change to the model the tests rebuild, or emit
 * aboutToShow, before they read the items again.
 */
#include "app/views/ThingMenu.hpp"

#include "app/model/session/AppSession.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ThingMenuTest : public ThingViewsFixture {
protected:
    // The menu's items as shown, a divider as "-".
    static std::vector<std::string> items(const ThingMenu& menu) {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions()) {
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        }
        return texts;
    }

    // Stops at the first item whose text matches exactly, and touches no other action once the
    // handler has run. A missing item is a non-fatal failure, so the test goes on to its later
    // checks.
    static void choose(ThingMenu& menu, const char* text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << text;
    }
};

TEST_F(ThingMenuTest, ShowsTheActionsThatApplyTodayInTheirOrder) {
    Tracker planned = task("t-planned");
    planned.title = "Paint the gate";
    store(task("t-ficus"));
    store(appointment("t-dentist"));
    // Booked for 20 March, six days after the fixture's today of 14 March: the open booking brings
    // "Unplan" where the plain task has "Skip this time".
    store(planned, {bookedFor("o-planned", "2025-03-20")});

    struct Case {
        const char* trackerId;
        std::vector<std::string> items;
    } cases[] = {
        {"t-ficus", {"Skip this time", "Bookmark", "Share…", "Edit…"}},
        {"t-dentist",
         {"Enter the appointment", "Already done", "-", "Skip this time", "Bookmark", "Share…",
          "Edit…"}},
        {"t-planned", {"Unplan", "Bookmark", "Share…", "Edit…"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trackerId);
        ThingMenu menu(*views, environment(), c.trackerId);
        menu.rebuild();
        EXPECT_EQ(items(menu), c.items);
    }
}

TEST_F(ThingMenuTest, UnplanAppliesTheCancelActionAndTheBookmarkItemFollowsTheToggle) {
    Tracker planned = task("t-planned");
    store(planned, {bookedFor("o-planned", "2025-03-20")});
    ThingMenu menu(*views, environment(), "t-planned");

    menu.rebuild();
    choose(menu, "Bookmark");
    menu.rebuild();
    EXPECT_THAT(items(menu), ::testing::Contains("Remove bookmark"));
    choose(menu, "Remove bookmark");
    menu.rebuild();
    EXPECT_THAT(items(menu), ::testing::Contains("Bookmark"));

    choose(menu, "Unplan");
    // Just one action although three items were chosen: the two bookmark toggles leave no entry in
    // this list.
    ASSERT_EQ(views->actions.size(), 1u);
    EXPECT_EQ(views->actions[0].kind(), Action::Kind::cancelAppointment);
    EXPECT_FALSE(views->entry("t-planned")->cycle().appointmentDate);
}

TEST_F(ThingMenuTest, QuestionsSelectTheThingAndEditClosesAnOpenQuestion) {
    store(appointment("t-dentist"));
    ThingMenu menu(*views, environment(), "t-dentist");
    int questionWrites = 0;
    QObject::connect(&model->session(), &AppSession::thingQuestionChanged,
                     [&] { ++questionWrites; });

    menu.rebuild();
    choose(menu, "Enter the appointment");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-dentist");
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::book);

    choose(menu, "Edit…");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-dentist");
    EXPECT_EQ(model->session().thingQuestion(), std::nullopt);
    // One notice for opening the booking question, one for Edit clearing it.
    EXPECT_EQ(questionWrites, 2);
    choose(menu, "Edit…");
    EXPECT_EQ(questionWrites, 2) << "no question open: nothing to announce";
}

TEST_F(ThingMenuTest, AThingGoneWhileTheMenuWasClosedGivesAnEmptyMenu) {
    store(task("t-ficus"));
    ThingMenu menu(*views, environment(), "t-ficus");
    menu.rebuild();
    ASSERT_FALSE(menu.actions().isEmpty());

    remove("t-ficus");
    // No rebuild() here: the signal alone has to make the menu refill itself, and with the thing
    // gone it finds nothing to offer.
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions().isEmpty());
}

} // namespace
} // namespace norvalle
