/*
 * Checks when the model hands out the listing it already has and when it makes a new one. The
 * tests set a state, read the listing, then change the state, the day or the virtual clock and
 * read again. A booked appointment whose time goes by raises the passing revision and its signal,
 * and the next read presumes it done. The edit test at the end holds the listing after each
 * action, undo and redo against one computed from scratch.
 */
#include "app/model/state/UndoManager.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/listing/ListingThings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

std::vector<std::string> idsOf(const std::vector<Entry>& entries) {
    std::vector<std::string> ids;
    for (const Entry& entry : entries)
        ids.push_back(entry.tracker().id);
    return ids;
}

class AppModelListingTest : public AppModelFixture {
public:
    void SetUp() override {
        AppModelFixture::SetUp();
        makeModel();
    }

    // 14:10:20 in Paris on Friday 14 March 2025.
    void atTenPastTwo() { clock.setWall(CommitFixture::at("2025-03-14T13:10:20.000Z")); }
};

// The pointers are compared, not the contents: an equal one means the kept listing was handed out
// again, a different one that it was replaced.
TEST_F(AppModelListingTest, TheListingIsKeptUntilTheStateTheDayOrAPassingChanges) {
    GlobalState state;
    put(state, thing("a", "Alpha"));
    model->setState(state);
    const auto first = model->listing();
    EXPECT_EQ(model->listing(), first) << "read twice, computed once";
    EXPECT_THAT(idsOf(first->entries), ElementsAre("a"));

    put(state, thing("b", "Beta"));
    model->setState(state);
    const auto afterState = model->listing();
    EXPECT_NE(afterState, first);
    EXPECT_THAT(idsOf(afterState->entries), ElementsAre("a", "b"));
    EXPECT_THAT(idsOf(first->entries), ElementsAre("a")) << "an earlier reader keeps its listing";

    model->setTodayOverride(day("2025-06-01"));
    const auto afterDay = model->listing();
    EXPECT_NE(afterDay, afterState);
    EXPECT_EQ(model->listing(), afterDay);

    // The device's day turns at midnight without any notice.
    model->setTodayOverride(std::nullopt);
    const auto beforeMidnight = model->listing();
    // The 14 hours must carry the clock past midnight, since the turn of the day is the one change
    // made here.
    clock.advance(14h);
    EXPECT_NE(model->listing(), beforeMidnight);
}

// Thing b is refused for its two open occurrences. The report goes with the refusal, not with the
// computation: setting the same state again adds no line, while a state in between that lists b
// makes the next refusal worth a second one.
TEST_F(AppModelListingTest, ARefusedThingIsReportedOnceWhileItStaysRefused) {
    GlobalState state;
    put(state, thing("a", "Listed"));
    put(state, thing("b", "Refused"), {open("b-1"), open("b-2")});
    DiagnosticLines diagnostics;
    model->setState(state);
    EXPECT_THAT(idsOf(model->listing()->entries), ElementsAre("a"));
    model->setState(state);
    EXPECT_THAT(idsOf(model->listing()->entries), ElementsAre("a"));
    EXPECT_THAT(diagnostics.lines,
                ElementsAre("AppModel: the engine refuses thing b (open_occurrence_exists), left "
                            "out of the listing"));

    // Mended, then broken again: told again.
    put(state, thing("b", "Refused"), {open("b-1")});
    model->setState(state);
    EXPECT_THAT(idsOf(model->listing()->entries), ElementsAre("a", "b"));
    put(state, thing("b", "Refused"), {open("b-1"), open("b-2")});
    model->setState(state);
    model->listing();
    EXPECT_EQ(diagnostics.lines.size(), 2u);
}

TEST_F(AppModelListingTest, EntriesOfIdsKeepTheGivenOrderAndSkipUnlistedIds) {
    GlobalState state;
    put(state, thing("a", "Alpha"));
    put(state, thing("b", "Beta"));
    model->setState(state);
    // The unknown id leaves no placeholder, so the result can be shorter than the ids asked for
    // and its positions need not match theirs.
    EXPECT_THAT(idsOf(model->entries({"b", "gone", "a"})), ElementsAre("b", "a"));
}

// From 14:10:20 to the end of the appointment's minute, at 14:31:00, is 20 minutes 40 seconds, or
// 1240 s. After 1239 s the clock reads 14:30:59 and nothing has passed; one more second raises the
// revision.
TEST_F(AppModelListingTest, APassedAppointmentMakesTheNextReadComputeAgain) {
    atTenPastTwo();
    GlobalState state;
    put(state, thing("dentist", "Dentist"), {bookedFor("dentist-1", "2025-03-14", "14:30")});
    put(state, thing("tomorrow", "Barber"), {bookedFor("tomorrow-1", "2025-03-15", "14:20")});
    model->setState(state);
    int& passings = count(&AppModel::passingRevisionChanged);

    const auto before = model->listing();
    EXPECT_EQ(before->entry("dentist")->cycle().status, Status::booked);
    // The watch names the appointment's own minute, 14:30, although the passing comes when that
    // minute is over. The barber's 14:20 is tomorrow's and is not watched.
    EXPECT_EQ(model->passingWatchAt(), (LocalDateTime{day("2025-03-14"), 14 * 60 + 30}));
    clock.advance(1239s);
    EXPECT_EQ(model->passingRevision(), 0);
    clock.advance(1s);
    EXPECT_EQ(model->passingRevision(), 1);
    EXPECT_EQ(passings, 1);

    const auto after = model->listing();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->entry("dentist")->cycle().presumedDone);
    ASSERT_EQ(after->display.done.size(), 1u);
    EXPECT_EQ(after->display.done.front().occurrenceId, "dentist-1");
    EXPECT_FALSE(model->passingWatchAt()) << "nothing else is booked today";
}

// A reader that reads the listing from within the signal must already get the new status, and the
// watch must have moved on to 16:00. Ninety minutes after 14:31:00 it is 16:01:00, the end of that
// minute, so the second passing comes without another setState.
TEST_F(AppModelListingTest, AReaderToldOfAPassingFindsTheWatchArmedForTheNextAppointment) {
    atTenPastTwo();
    GlobalState state;
    put(state, thing("dentist", "Dentist"), {bookedFor("dentist-1", "2025-03-14", "14:30")});
    put(state, thing("barber", "Barber"), {bookedFor("barber-1", "2025-03-14", "16:00")});
    model->setState(state);
    std::vector<Status> statuses;
    QObject::connect(model.get(), &AppModel::passingRevisionChanged, [&] {
        statuses.push_back(model->listing()->entry("dentist")->cycle().status);
    });

    model->listing();
    clock.advance(1240s);
    EXPECT_EQ(statuses, (std::vector<Status>{Status::scheduled}));
    EXPECT_EQ(model->passingWatchAt(), (LocalDateTime{day("2025-03-14"), 16 * 60}));
    clock.advance(90min);
    EXPECT_EQ(model->passingRevision(), 2);
}

// The clock sleeps from 14:10:20 to 17:10:20, over the whole of the appointment's minute, and the
// passing is told once, with no further advance needed.
TEST_F(AppModelListingTest, AMachineAsleepOverTheAppointmentIsToldOnWake) {
    atTenPastTwo();
    GlobalState state;
    put(state, thing("dentist", "Dentist"), {bookedFor("dentist-1", "2025-03-14", "14:30")});
    model->setState(state);
    model->listing();
    clock.suspend(3h);
    EXPECT_EQ(model->passingRevision(), 1);
    EXPECT_TRUE(model->listing()->entry("dentist")->cycle().presumedDone);
}

// c, with its start date in 2023, comes before b, against the order of their ids. The dismissed
// thing is left out though it has the same entryId, and asking for no suggestion finds nothing,
// not the things that follow none.
TEST_F(AppModelListingTest, ThingsFollowingASuggestionAndTheReadNewsSetting) {
    GlobalState state;
    Tracker following = thing("b", "Follows");
    following.entryId = "flu-shot";
    Tracker earlier = thing("c", "Follows too");
    earlier.entryId = "flu-shot";
    earlier.startDate = day("2023-06-01");
    Tracker dismissed = thing("a", "Dismissed");
    dismissed.entryId = "flu-shot";
    dismissed.state = TrackerState::dismissed;
    put(state, following);
    put(state, earlier);
    put(state, dismissed);
    put(state, thing("d", "Other"));
    state.settings.emplace("news.read",
                           Stamped<std::string>("n1,n2", "2025-03-01T08:00:00.000Z", "mac-a"));
    model->setState(state);

    EXPECT_THAT(idsOf(model->entriesTracking("flu-shot")), ElementsAre("c", "b"));
    EXPECT_TRUE(model->entriesTracking(std::nullopt).empty());
    EXPECT_EQ(model->newsReadSetting(), "n1,n2");
    model->setState(GlobalState());
    EXPECT_FALSE(model->newsReadSetting());
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

class AppModelListingEditTest : public AppModelListingTest {
public:
    UndoManager undo;

    // Indexes and lists the model's present state anew, past the listing the model keeps. It takes
    // the model's own day and minute, because at another moment a booked appointment could already
    // have passed and the two would rightly differ.
    Listing fresh() const {
        const GlobalState& state = model->state();
        return computeListing(state, ThingIndex(state),
                              LocalDateTime{model->today(), model->now().minutes})
            .listing;
    }
};

TEST_F(AppModelListingEditTest, AfterEachEditTheListingEqualsAFreshComputation) {
    model->attachUndoManager(&undo);
    atTenPastTwo();
    GlobalState state;
    put(state, thing("a", "Dentist", "amy"), {bookedFor("a-1", "2025-03-14", "15:00")});
    put(state, thing("b", "Barber"), {doneAt("b-1", "2025-02-10"), open("b-2")});
    put(state, thing("c", "Car"), {open("c-1")});
    put(state, thing("d", "Doctor", "zoe"));
    model->setState(state);
    model->listing();

    // Each step runs on the state the one before it left, so their order matters. The first undo
    // takes back the bookmark and the redo sets it again; the last undo takes back the deletion of
    // a, the newest edit by then.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"bookmark", [&] { model->performAction(Action::bookmark(true), "c", false); }},
        {"undo", [&] { ASSERT_TRUE(undo.undo()); }},
        {"redo", [&] { ASSERT_TRUE(undo.redo()); }},
        {"another thing completed", [&] { model->performAction(Action::complete(), "b", false); }},
        {"thing deleted", [&] { model->deleteThing("a"); }},
        {"deletion undone", [&] { ASSERT_TRUE(undo.undo()); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const auto before = model->listing();
        step();
        const auto after = model->listing();
        EXPECT_NE(after, before);
        // Here the contents are compared, so a new listing that carries over something stale fails
        // too.
        EXPECT_EQ(*after, fresh());
    }
    EXPECT_EQ(model->listing()->entry("c")->tracker().id, "c");
}

} // namespace
} // namespace norvalle
