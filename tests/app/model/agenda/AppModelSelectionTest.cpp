/*
 * Checks how the selected agenda item, the chosen thing, the open sheet and the side panel keep
 * step in one model and its session. The tests write to the session, commit records or apply
 * actions, then read back what the model derives from them. Selection and chosen thing drive each
 * other, so signal counters check that a write settles instead of going round. Bookings, done
 * slots and calendar copies are tied to a thing through occurrence ids, which is why several tests
 * look one up first.
 */
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;

Selection booking(const char* trackerId) {
    return {Selection::Booking{trackerId}};
}
Selection band(const char* trackerId) {
    return {Selection::Band{trackerId}};
}
Selection doneSlot(const char* occurrenceId) {
    return {Selection::Done{occurrenceId}};
}
// Only the identifier is filled in, as the tests just need an item that belongs to no thing.
Selection eventItem(const char* identifier) {
    AgendaEvent shown;
    shown.eventIdentifier = identifier;
    return {Selection::EventItem{shown}};
}

// Two monthly things, the ficus done on 10 March; the agenda's main calendar is
// cal-work.
class AppModelSelectionTest : public AppModelFixture {
protected:
    UndoManager undo;

    void SetUp() override {
        AppModelFixture::SetUp();
        addCalendars();
        // Bookings stay in the own agenda: no copy stands for them in a calendar.
        defaults.setString("agenda.main", "norvalle");
        makeModel();
        model->attachUndoManager(&undo);
        // The occurrence names its thing by id, so both go into the same commit and the done entry
        // has its thing from the start.
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (const char* id : {"t-ficus", "t-boiler"})
                state.trackers.insert_or_assign(
                    id, Stamped<Tracker>(
                            ActionFixture::thing(
                                id, id, Schedule::interval(DateDuration::make(0, 1, 0, 0))),
                            stamp, device));
            Occurrence done = ActionFixture::doneOn("o-done", "2025-03-10", "2025-03-10");
            state.occurrences.insert_or_assign(
                "o-done", Stamped<OccurrenceRecord>({"t-ficus", done}, stamp, device));
        });
    }

    // Booking creates the occurrence and its id, so a test has to look it up afterwards. The index
    // is built from the current state at each call; the first open occurrence is returned, or an
    // empty string when there is none.
    std::string openOccurrenceOf(const std::string& trackerId) {
        for (const Occurrence& occurrence : ThingIndex(model->state()).occurrences(trackerId))
            if (occurrence.isOpen())
                return occurrence.id;
        return "";
    }
};

TEST_F(AppModelSelectionTest, TheSelectionAndTheChosenThingFollowEachOtherWithoutLooping) {
    int& selections = count(&AppSession::selectionChanged);
    int& chosen = count(&AppSession::chosenTrackerIdChanged);

    model->session().setChosenTrackerId("t-ficus");
    model->session().setSelection(band("t-ficus"));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    // The first write tells of the chosen thing and the second of the selection. The band's thing
    // is already chosen, so the value written back is equal and the exchange stops there.
    EXPECT_EQ(std::pair(selections, chosen), std::pair(1, 1))
        << "the chosen thing is not told again";
    model->session().setSelection(band("t-ficus"));
    EXPECT_EQ(selections, 1) << "an equal selection tells nobody";

    // A done selection carries an occurrence id and no thing, so the thing is found through the
    // occurrence record: o-done belongs to t-ficus.
    model->session().setSelection(doneSlot("o-done"));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus") << "a done slot's thing";
    model->session().setSelection(eventItem("ev-1"));
    EXPECT_EQ(model->session().chosenTrackerId(), std::nullopt) << "an event chooses no thing";
    EXPECT_TRUE(model->session().selection());

    model->session().setSelection(booking("t-ficus"));
    // Choosing another thing drops a selection that belongs to the former one, since the two would
    // otherwise disagree.
    model->session().setChosenTrackerId("t-boiler");
    EXPECT_EQ(model->session().selection(), std::nullopt);
    model->session().setChosenTrackerId("t-ficus");
    EXPECT_EQ(model->session().selection(), std::nullopt)
        << "choosing back brings no selection back";

    model->session().setSelection(booking("t-ficus"));
    model->session().setSelection(std::nullopt);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus")
        << "no selection leaves the chosen thing";

    // An occurrence that is not in the state leads to no thing, and this clears the chosen one. It
    // differs from setting no selection at all, which leaves the chosen thing alone.
    model->session().setSelection(doneSlot("o-missing"));
    EXPECT_EQ(model->trackerIdOf(*model->session().selection()), std::nullopt);
    EXPECT_EQ(model->session().chosenTrackerId(), std::nullopt);
}

TEST_F(AppModelSelectionTest, ModeAndDayChangesClearTheSelection) {
    model->session().setSelection(booking("t-ficus"));
    // The mode written is the one already set, and the selection still goes: the write clears it,
    // not a change of value. The chosen thing survives.
    model->session().setAgendaMode(model->session().agendaMode());
    EXPECT_EQ(model->session().selection(), std::nullopt);
    model->session().setSelection(booking("t-ficus"));
    model->session().setFocusDay(std::nullopt);
    EXPECT_EQ(model->session().selection(), std::nullopt);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
}

TEST_F(AppModelSelectionTest, OpeningAnotherThingClosesTheQuestionAndAQuestionIsNoSheet) {
    model->session().setSelectedTrackerId("t-ficus");
    model->session().setThingQuestion(ThingQuestion::book);
    model->session().setSelectedTrackerId("t-ficus");
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::book) << "the same thing keeps it";
    model->session().setSelectedTrackerId("t-boiler");
    EXPECT_EQ(model->session().thingQuestion(), std::nullopt);
    model->session().setThingQuestion(ThingQuestion::share);
    model->session().setSelectedTrackerId(std::nullopt);
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::share)
        << "closing the detail keeps it";
    EXPECT_FALSE(model->hasOpenSheet());
    model->session().setIsAdding(true);
    EXPECT_TRUE(model->hasOpenSheet());
    model->session().setIsAdding(false);

    // Whether a sheet is open is worked out from what the id leads to, not from the id being set.
    // An id whose thing or article is gone therefore does not count as a sheet.
    model->session().setSelectedTrackerId("t-ficus");
    EXPECT_TRUE(model->hasOpenSheet()) << "the detail of a listed thing is a sheet";
    model->session().setSelectedTrackerId("t-gone");
    EXPECT_FALSE(model->hasOpenSheet()) << "a thing no longer listed shows no sheet";
    model->session().setSelectedTrackerId(std::nullopt);

    model->session().setTypesSheet(TypesSheetMode::manage);
    EXPECT_TRUE(model->hasOpenSheet());
    model->session().setTypesSheet(std::nullopt);
    model->session().setOpenedArticleId("no-such-article");
    EXPECT_FALSE(model->hasOpenSheet()) << "an article the content lacks shows no sheet";
    // Calling back() on an empty vector is undefined, so the test has to stop here if the content
    // has no news.
    ASSERT_FALSE(model->content().news.empty());
    model->session().setOpenedArticleId(model->content().news.back().id);
    EXPECT_EQ(model->openedArticle()->id, model->content().news.back().id);
    EXPECT_TRUE(model->hasOpenSheet());
}

TEST_F(AppModelSelectionTest, ABookingIsASlotItsMirrorsAreHiddenAndNewLinksRebuildTheData) {
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "18:00"), "t-boiler"));
    const std::string occurrenceId = openOccurrenceOf("t-boiler");
    EXPECT_THAT(model->slotsOn(day("2025-03-14")), ::testing::SizeIs(1));
    // Times of day are minutes since midnight, so 18:00 is 1080.
    EXPECT_EQ(model->slotsOn(day("2025-03-14"))[0].start, WallTime{18 * 60});
    EXPECT_EQ(model->derived().bookingByTracker.at("t-boiler").occurrence.id, occurrenceId);

    // The own event that stands for the booking is visible but kept out of the grid.
    const auto& visible = model->visibleEvents().at(day("2025-03-14"));
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].calendarId, "norvalle");
    EXPECT_TRUE(model->agendaEvents(day("2025-03-14")).empty());
    EXPECT_TRUE(model->gridEvents(day("2025-03-14")).empty());

    // A calendar event stands in for the booking's copy. Until a link is stored it counts as an
    // event of its own; the link alone turns the same event into a mirror that the grid leaves
    // out.
    StoreEvent mirror;
    mirror.calendarId = "cal-work";
    mirror.title = "Boiler";
    mirror.start = instantFromSeconds(day("2025-03-14").dayNumber * 86400 + 12 * 3600);
    mirror.end = *mirror.start + std::chrono::hours(1);
    const std::string mirrorId = calendars->addSeries(mirror, {*mirror.start});
    model->refreshAgenda();
    EXPECT_EQ(model->agendaEvents(day("2025-03-14")).size(), 1u) << "a calendar event of its own";
    EXPECT_FALSE(model->bookingEvent("t-boiler", day("2025-03-14"))) << "not linked yet";
    // The revision is copied before the edit. Links are edited outside commit, so a higher number
    // afterwards is the sign that the derived data was built again and did not keep the old links.
    const std::int64_t built = model->derived().linksRevision;
    model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
        // Links are keyed by occurrence id. The event of t-boiler is reached from the thing to its
        // open booking, from there to this link, and then to the calendar event's identifier.
        links[occurrenceId] = BookingLink{mirrorId, "cal-work", std::nullopt, std::nullopt};
    });
    EXPECT_GT(model->derived().linksRevision, built) << "stored links make a new record";
    ASSERT_TRUE(model->bookingEvent("t-boiler", day("2025-03-14")));
    EXPECT_EQ(model->bookingEvent("t-boiler", day("2025-03-14"))->eventIdentifier, mirrorId);
    // The two are the own event that stands for the booking and its calendar copy. Both stay
    // visible as data while agendaEvents leaves both out.
    EXPECT_EQ(model->visibleEvents().at(day("2025-03-14")).size(), 2u);
    EXPECT_TRUE(model->agendaEvents(day("2025-03-14")).empty()) << "the mirror is hidden too";
}

TEST_F(AppModelSelectionTest, DoneSlotsAndTheDoneViewFollowTheListing) {
    ASSERT_TRUE(model->doneSlot("o-done"));
    EXPECT_EQ(model->latestDoneSlot("t-ficus")->occurrenceId, "o-done");
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        // The larger id goes in first, so neither the order of insertion nor the day, 12 March for
        // both, can decide the tie.
        for (const char* id : {"o-zulu", "o-alpha"})
            state.occurrences.insert_or_assign(
                id, Stamped<OccurrenceRecord>(
                        {"t-ficus", ActionFixture::doneOn(id, "2025-03-12", "2025-03-12")}, stamp,
                        device));
    });
    EXPECT_EQ(model->latestDoneSlot("t-ficus")->occurrenceId, "o-alpha")
        << "of two on the latest day, the smaller occurrence id";
    EXPECT_THAT(model->doneSlots(day("2025-03-10")), ::testing::SizeIs(1));
    EXPECT_THAT(model->panelViews("t-ficus"), ::testing::Contains(PanelView::done));

    model->session().setPanelView(PanelView::done);
    // The panel already shows a view that contains the thing, and it is still moved: revealing
    // prefers the other views, whereas followChange with true prefers the done view.
    model->revealInPanel("t-ficus");
    EXPECT_NE(model->session().panelView(), PanelView::done)
        << "a list of things to handle is preferred";
    EXPECT_THAT(model->panelViews("t-ficus"), ::testing::Contains(model->session().panelView()));

    model->session().setSelection(booking("t-ficus"));
    // No done slot has this id, so there is nothing to select. What happens then depends on the
    // present selection: a booking stays, while a done selection, as tried below, is cleared
    // because it would point at another item.
    model->chooseDoneItem({"presumed-nothing", *model->entry("t-ficus"), day("2025-03-10"), true});
    EXPECT_EQ(model->session().selection(), booking("t-ficus"))
        << "no slot keeps a booking selection";
    const PanelViews::DoneItem newest = model->doneItems().at(0);
    model->chooseDoneItem(newest);
    EXPECT_EQ(model->session().selection(), Selection{Selection::Done{newest.id}});
    EXPECT_EQ(model->currentDoneItemId(), newest.id);
    model->chooseDoneItem({"presumed-nothing", *model->entry("t-ficus"), day("2025-03-10"), true});
    EXPECT_EQ(model->session().selection(), std::nullopt) << "no slot clears a done selection";
}

TEST_F(AppModelSelectionTest, FollowingAChangeChoosesTheThingAndMarksItAfresh) {
    model->followChange("t-ficus", true);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().panelView(), PanelView::done)
        << "the done view is preferred and holds it";
    // This is a copy of the first mark. The second call follows the same thing, and its mark must
    // still differ, or a view comparing the two would not notice the repeated change.
    const auto first = model->session().followedChange();
    model->followChange("t-ficus", true);
    EXPECT_NE(model->session().followedChange(), first);
    EXPECT_EQ(model->session().followedChange()->trackerId, "t-ficus");

    // The selection is on the very thing about to be booked. Following the action drops it but
    // keeps the thing chosen, and moves the panel to the planned view, where the new booking is
    // listed.
    model->session().setSelection(booking("t-boiler"));
    ASSERT_TRUE(model->applyActionAndFollow(Action::book(day("2025-03-20")), "t-boiler"));
    EXPECT_EQ(model->session().selection(), std::nullopt)
        << "the thing's own booking selection is dropped";
    EXPECT_EQ(model->session().chosenTrackerId(), "t-boiler");
    EXPECT_EQ(model->session().panelView(), PanelView::planned);
    EXPECT_EQ(model->session().followedChange()->trackerId, "t-boiler");
    // An action on an id that no thing has is reported as false.
    EXPECT_FALSE(model->applyActionAndFollow(Action::bookmark(true), "t-unknown"));
}

} // namespace
} // namespace norvalle
