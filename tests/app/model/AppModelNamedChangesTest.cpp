// The model's named changes: the things of the listing each change tells, and one
// agendaChanged for each change of the agenda's data.
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/listing/ListingThings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AppModelNamedChangesTest : public AppModelFixture {
public:
    // The changes in the order they were told. It belongs to the test and not to the model, so it
    // outlives each model made in a loop.
    std::vector<ListingChange> told;

    // A fresh model holding three things, its listing changes heard from then on.
    void makeModelWithThings() {
        makeModel();
        GlobalState state;
        put(state, thing("a", "Alpha"));
        put(state, thing("b", "Barber"), {open("b-1")});
        put(state, thing("c", "Car"), {open("c-1")});
        model->setState(state);
        // Emptied because a table test calls this once per case. The connection comes after
        // setState, so filling the model is not itself recorded.
        told.clear();
        QObject::connect(model.get(), &AppModel::listingChanged,
                         [this](const ListingChange& change) { told.push_back(change); });
    }

    // A one-hour event at noon UTC on the day, added to the store.
    void addEvent(const char* on, const char* title) {
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = title;
        // The day's midnight in seconds plus 43,200 for noon, which keeps the event well inside
        // its UTC day.
        event.start = instantFromSeconds(day(on).dayNumber * 86400 + 12 * 3600);
        event.end = *event.start + std::chrono::hours(1);
        // One instant in the list makes a series that happens once, at the event's own start.
        calendars->addSeries(event, {*event.start});
    }
};

// Whole vectors are compared, so a case fixes how many changes are told as well as what they say:
// an empty list demands silence, and a single entry fails if the same change is told twice.
TEST_F(AppModelNamedChangesTest, EachChangeTellsTheThingsOfTheListingItMayMove) {
    const ListingChange every = ListingChange::ofEveryThing();
    struct Case {
        const char* name;
        std::function<void(AppModel&)> change;
        std::vector<ListingChange> expected;
    } cases[] = {
        {"an edit of one thing",
         [](AppModel& model) { model.performAction(Action::bookmark(true), "c", false); },
         {ListingChange{.everyThing = false, .thingIds = {"c"}}}},
        {"a state set whole",
         [](AppModel& model) {
             // Only Alpha differs here, yet every thing is told: setState does not narrow the
             // change to the ids that moved, while performAction names its one thing.
             GlobalState state = model.state();
             put(state, thing("a", "Alpha renamed"));
             model.setState(state);
         },
         {every}},
        {"another today",
         [](AppModel& model) { model.setTodayOverride(day("2025-06-01")); },
         {every}},
        {"the same today", [](AppModel& model) { model.setTodayOverride(model.today()); }, {}},
        {"a commit that changes nothing",
         [](AppModel& model) {
             // The edit leaves the state as it was, so running a commit is not by itself a reason
             // to tell.
             model.commit([](GlobalState&, const std::string&, const std::string&) {});
         },
         {}},
        {"the same state set again", [](AppModel& model) { model.setState(model.state()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so that an edit or another today from one case cannot
        // change what the next one tells.
        makeModelWithThings();
        c.change(*model);
        EXPECT_EQ(told, c.expected);
    }
}

TEST_F(AppModelNamedChangesTest, AnEditToldByIdLeavesTheOtherThingsUntouched) {
    makeModelWithThings();
    model->performAction(Action::bookmark(true), "b", false);
    // Asserted, since front() on an empty vector is undefined.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().touches("b"));
    EXPECT_FALSE(told.front().touches("a"));
    EXPECT_FALSE(told.front().touches("c"));
    EXPECT_FALSE(told.front().everyThing);
}

TEST_F(AppModelNamedChangesTest, AgendaChangedIsToldOnceForEachChangeOfTheAgenda) {
    addCalendars();
    makeModel();
    // The reference stays bound to a running counter, so the numbers below are totals since this
    // line and not counts per step.
    int& agenda = count(&AppModel::agendaChanged);
    int& visible = count(&AppModel::visibleEventsChanged);

    // The trip covers 13 and 14 March and so touches the fixture's today, 14 March. The state and
    // the visible events both change, which could tell the agenda twice; one is expected.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        Event event;
        event.id = "trip";
        event.title = "Trip";
        event.allDay = true;
        event.startDate = day("2025-03-13");
        event.endDate = day("2025-03-14");
        state.events.insert_or_assign("trip", Stamped<Event>(event, stamp, device));
    });
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(agenda, 1) << "a commit changing the state and the visible events";

    // Goes straight into the calendar store, past the model's state; 12 March lies in the same
    // week as 14 March, so the reload shows it.
    addEvent("2025-03-12", "Dentist");
    model->refreshAgenda();
    EXPECT_EQ(visible, 2);
    EXPECT_EQ(agenda, 2) << "a new calendar event of the shown week";

    // Nothing was added since the last reload, so the total stays where it was.
    model->refreshAgenda();
    EXPECT_EQ(agenda, 2) << "a reload that finds the same events";

    model->session().setSearch("dentist");
    EXPECT_EQ(agenda, 2) << "the search is no agenda data";

    // Moves today from 14 to 15 March. Several of the agenda's values may follow from that, but
    // the total rises by one, from 2 to 3.
    model->setTodayOverride(day("2025-03-15"));
    EXPECT_EQ(agenda, 3) << "another today, told once for all it moved";
}

} // namespace
} // namespace norvalle
