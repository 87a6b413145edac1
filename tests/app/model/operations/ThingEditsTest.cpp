/*
 * Checks adding, deleting and bookmarking things. addThing takes a filled form, an optional new
 * contact and the groups for that contact, writes the records they need as one change and returns
 * the new thing's id. Tests use that id to look up the thing, its anchors and its completions,
 * then check what the user sees: the toast, the selection, the followed change and the undo steps.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/OperationsFixture.hpp"

namespace norvalle {
namespace {

using ::testing::StartsWith;

class ThingEditsTest : public OperationsFixture {
protected:
    // Fills in only what the tests have in common; each test sets the one or two fields it is
    // about. The schedule is taken by value and moved in.
    static NewTracker newThing(const char* title, Schedule schedule) {
        NewTracker thing;
        thing.title = title;
        thing.category = "home";
        thing.rule.schedule = std::move(schedule);
        return thing;
    }
    static Schedule yearly() { return Schedule::interval(DateDuration::make(1, 0, 0, 0)); }
    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }
};

TEST_F(ThingEditsTest, NewIdsStartWithTheirEntryOrCustomAndNeverRepeat) {
    start();
    NewTracker fromEntry = newThing("Dental check-up", yearly());
    // The suggestion's id serves twice: as the start of the new id and as the stored entryId.
    // Adding the same form again still has to make a second thing.
    fromEntry.suggestionId = "dentist-checkup";
    const std::string first = model->addThing(fromEntry, std::nullopt, {});
    const std::string second = model->addThing(fromEntry, std::nullopt, {});
    const std::string custom = model->addThing(newThing("Mine", yearly()), std::nullopt, {});
    EXPECT_THAT(first, StartsWith("dentist-checkup-"));
    EXPECT_NE(first, second);
    EXPECT_THAT(custom, StartsWith("custom-"));
    // 7 characters for the prefix and 36 after it, 43 in all.
    EXPECT_EQ(custom.size(), std::string("custom-").size() + 36);
    EXPECT_EQ(model->state().trackers.at(first).value.entryId, "dentist-checkup");
    // The form gave no start day, yet the stored thing has one.
    EXPECT_EQ(model->state().trackers.at(custom).value.startDate, day("2025-03-14"));
}

TEST_F(ThingEditsTest, TheFormsNewContactWinsAndItsMembershipsAreWrittenOnce) {
    start();
    storeContact(person("c-new", "Anna"));
    storeMember("family", "c-new");
    const auto familyStamp = model->state().groupMembers.at("family.c-new").updatedAt;
    // Moves time on so that a rewritten membership would show a newer stamp than the one kept
    // above.
    clock.advance(std::chrono::seconds(3));

    NewTracker thing = newThing("Anna's dentist", yearly());
    // Differs from the contact passed to addThing on purpose: the stored thing has to name c-new.
    thing.contactId = "c-other";
    thing.note = "  \n ";
    // The id c-new is already stored, so this updates that contact with a last name. Of the two
    // groups only work needs a new membership.
    const std::string id =
        model->addThing(thing, person("c-new", "Anna", "Martin"), {"family", "work"});
    const Tracker& stored = model->state().trackers.at(id).value;
    EXPECT_EQ(stored.contactId, "c-new");
    EXPECT_EQ(stored.note, std::nullopt) << "white space only is no note";
    EXPECT_EQ(model->contact("c-new")->lastName, "Martin");
    EXPECT_EQ(model->state().groupMembers.at("family.c-new").updatedAt, familyStamp)
        << "an existing membership is left untouched";
    EXPECT_TRUE(model->state().groupMembers.contains("work.c-new"));
}

// A one-time thing keeps its due day under the anchor "due", while an anchored schedule keeps it
// under its own name, here "renewal". Whole maps are compared, so an extra "due" beside "renewal"
// would fail.
TEST_F(ThingEditsTest, TheDueDayBecomesTheAnchorOfItsSchedule) {
    start();
    NewTracker due = newThing("Passport", Schedule::once());
    due.dueDate = day("2025-06-01");
    const std::string plain = model->addThing(due, std::nullopt, {});
    NewTracker anchored = newThing(
        "Car insurance", Schedule::anchor("renewal", DateDuration::make(1, 0, 0, 0), true));
    anchored.dueDate = day("2025-09-01");
    const std::string renewal = model->addThing(anchored, std::nullopt, {});
    EXPECT_EQ(ThingIndex(model->state()).anchors(plain),
              (std::map<std::string, CalendarDate>{{"due", day("2025-06-01")}}));
    EXPECT_EQ(ThingIndex(model->state()).anchors(renewal),
              (std::map<std::string, CalendarDate>{{"renewal", day("2025-09-01")}}));
}

TEST_F(ThingEditsTest, ALastDoneDayIsAPastCompletionOfTheSameChange) {
    start();
    NewTracker thing = newThing("Chimney sweep", yearly());
    thing.lastDone = day("2025-01-10");
    const std::string id = model->addThing(thing, std::nullopt, {});
    const std::vector<Occurrence> occurrences = ThingIndex(model->state()).occurrences(id);
    // Asserted, not expected, because the next line reads the first element.
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences[0].completedOn, day("2025-01-10"));
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    EXPECT_EQ(model->session().followedChange()->trackerId, id);

    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(model->state().trackers.empty()) << "one undo takes both back";
    EXPECT_TRUE(model->state().occurrences.empty());
    // Nothing is left to undo, so the completion did not make a step of its own.
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(ThingEditsTest, TheToastSaysWhereTheNewThingStands) {
    start();
    NewTracker dueNow = newThing("Water the ficus", Schedule::once());
    // The toast for this one-time thing names no month, even though it has a due day.
    dueNow.dueDate = day("2025-03-14");
    model->addThing(dueNow, std::nullopt, {});
    EXPECT_EQ(model->toast()->message, "“Water the ficus” added.");

    NewTracker later = newThing("Chimney sweep.", yearly());
    // One year after 10 January 2025 is 10 January 2026, and the toast tells only the month. The
    // title's own full stop stays inside the quotes.
    later.lastDone = day("2025-01-10");
    model->addThing(later, std::nullopt, {});
    // The escape is a no-break space, so an ordinary space between month and year would not match.
    EXPECT_EQ(model->toast()->message, "“Chimney sweep.” added, due in January\u00a02026.");

    // A one-time thing without a due day has no date to tell.
    model->addThing(newThing("Someday", Schedule::once()), std::nullopt, {});
    EXPECT_EQ(model->toast()->message, "“Someday” added.");
}

TEST_F(ThingEditsTest, DeletingAThingClearsItsSelection) {
    start();
    storeThing(monthly("t-1", "Water the ficus"));
    storeThing(monthly("t-2", "Feed the cat"));
    model->session().setSelectedTrackerId("t-1");
    // Only deleting the selected thing may clear the selection, so the other one goes first.
    model->deleteThing("t-2");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-1") << "another thing stays selected";
    model->deleteThing("t-1");
    EXPECT_EQ(model->session().selectedTrackerId(), std::nullopt);
    EXPECT_TRUE(hasTombstone("trackers/t-1"));
    EXPECT_FALSE(model->toast());
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(model->state().trackers.contains("t-1"));
}

TEST_F(ThingEditsTest, ABookmarkToggleIsAnUndoStepThatTheViewsFollow) {
    start();
    storeThing(monthly("t-1", "Water the ficus"));
    // An unknown id has to do nothing: an empty change would still cost the user an undo step.
    model->toggleBookmark("t-unknown");
    EXPECT_FALSE(model->session().followedChange());
    EXPECT_FALSE(undo.canUndo());

    model->toggleBookmark("t-1");
    ASSERT_TRUE(model->session().followedChange());
    // Copied, because the second toggle puts another followed change in its place.
    const FollowedChange first = *model->session().followedChange();
    EXPECT_TRUE(model->listing()->entry("t-1")->cycle().bookmarked);
    model->toggleBookmark("t-1");
    EXPECT_FALSE(model->listing()->entry("t-1")->cycle().bookmarked);
    // Both changes concern the same thing, so only a new id lets a view tell the second from the
    // first.
    EXPECT_NE(model->session().followedChange()->id, first.id);
    EXPECT_FALSE(model->toast());
    // Two toggles are two steps: the first undo returns to bookmarked, the second to the unmarked
    // start.
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(model->listing()->entry("t-1")->cycle().bookmarked);
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(model->listing()->entry("t-1")->cycle().bookmarked);
}

} // namespace
} // namespace norvalle
