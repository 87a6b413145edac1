/*
 * Checks what the bodies for an action, for copy uids and for a setting write when they run in a
 * commit: which records get a new stamp, which keep the old one and which turn into tombstones.
 * The commit tests seed the state in a first commit and run the body under test a second later, so
 * the second stamp on a line shows that the later commit wrote it. The scope test needs no commit:
 * it fills states by hand and asks for an action's line keys.
 */
#include "app/model/state/RecordBodies.hpp"

#include "core/records/RecordEdits.hpp"
#include "core/records/ThingIndex.hpp"
#include "tests/app/model/state/CommitFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The stamps of the first commit and of one made a second later; the assertions tell the two
// commits apart by them.
constexpr const char* first = "2025-03-14T09:26:53.120Z";
constexpr const char* second = "2025-03-14T09:26:54.120Z";

Occurrence occurrence(const char* id, const char* due) {
    Occurrence value;
    value.id = id;
    value.dueDate = CalendarDate::parse(due);
    return value;
}

// Two calls with the same id and title give equal events, which is what lets "ev-same" count as
// unchanged below.
Event ownEvent(const char* id, const char* title) {
    Event event;
    event.id = id;
    event.title = title;
    event.allDay = true;
    event.startDate = event.endDate = CalendarDate::parse("2025-03-20");
    return event;
}

class RecordBodiesTest : public CommitFixture {
protected:
    // Runs the body as a second commit, one second after the first.
    template <class Body> void commitLater(const Body& body) {
        // The clock moves before the commit, since the stamp follows it. Calls add up: a second
        // call commits two seconds after the first commit.
        now += std::chrono::seconds(1);
        (*commit)(body);
    }
};

TEST_F(RecordBodiesTest, AnActionWritesOnlyWhatItChanged) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        // One occurrence for each outcome: kept as it is, moved to another date, or left out of
        // the action's list. The one of t2 shows that another tracker's records stay alone.
        setOccurrences(state, "t1",
                       {occurrence("o-kept", "2025-03-01"), occurrence("o-changed", "2025-03-02"),
                        occurrence("o-dropped", "2025-03-03")},
                       stamp, device);
        setOccurrences(state, "t2", {occurrence("o-other", "2025-03-04")}, stamp, device);
        putEvent(state, ownEvent("ev-same", "Same"), stamp, device);
        putEvent(state, ownEvent("ev-gone", "Gone"), stamp, device);
        // A tombstone beside a live event, with its own date and device: it is still there at the
        // end only if the action leaves the unchanged event alone.
        state.tombstones.insert_or_assign("events/ev-same",
                                          Tombstone{"2025-01-01T00:00:00.000Z", "mac-0000bbbb"});
    });

    // The occurrences are the tracker's whole new list, so o-dropped is deleted by being absent
    // from it. Events are deleted by being named: ev-gone is stored, ev-never-there is not.
    BookingEvents::Changes changes;
    changes.occurrences = {occurrence("o-kept", "2025-03-01"),
                           occurrence("o-changed", "2025-03-09"),
                           occurrence("o-new", "2025-04-01")};
    changes.events = {ownEvent("ev-same", "Same"), ownEvent("ev-new", "New")};
    changes.deleted = {"ev-gone", "ev-never-there"};
    const GlobalState seeded = owner.current;
    const auto seededAt = now;
    // The scope must be asked of the state before the action. It joins the three stored ids of t1
    // with o-new, and the two given events with the two deleted ones: eight keys, unchanged
    // records included, o-other not.
    auto scope =
        RecordBodies::actionScope(seeded, "t1", ThingIndex(seeded).occurrences("t1"), changes);
    ASSERT_TRUE(scope);
    EXPECT_EQ(*scope, (LineKeys{"events/ev-gone", "events/ev-never-there", "events/ev-new",
                                "events/ev-same", "occurrences/o-changed", "occurrences/o-dropped",
                                "occurrences/o-kept", "occurrences/o-new"}));
    commitLater(RecordBodies::actionChanges("t1", changes));
    const GlobalState overTheWholeState = owner.current;
    // Both the state and the clock go back, so that the scoped commit starts from the same records
    // and gives the same stamp; with the clock left on, the two results would differ by a second.
    owner.current = seeded;
    now = seededAt;
    commitLater(Commit::ScopedBody{*scope, RecordBodies::actionChanges("t1", changes)});
    EXPECT_EQ(owner.current, overTheWholeState) << "the scoped commit writes the same";

    const GlobalState& state = owner.current;
    EXPECT_EQ(state.occurrences.at("o-kept").updatedAt, first);
    EXPECT_EQ(state.occurrences.at("o-changed").updatedAt, second);
    // The occurrence built here carries no tracker id: the record gets it from the id given to
    // actionChanges.
    EXPECT_EQ(state.occurrences.at("o-new").value.trackerId, "t1");
    EXPECT_EQ(state.occurrences.at("o-other").updatedAt, first);
    EXPECT_FALSE(state.occurrences.contains("o-dropped"));
    EXPECT_EQ(state.tombstones.at("occurrences/o-dropped").deletedAt, second);
    EXPECT_EQ(state.events.at("ev-same").updatedAt, first);
    EXPECT_EQ(state.tombstones.at("events/ev-same").deletedBy, "mac-0000bbbb");
    EXPECT_EQ(state.events.at("ev-new").updatedAt, second);
    EXPECT_EQ(state.tombstones.at("events/ev-gone").deletedAt, second);
    // Deleting an event that is not stored leaves no tombstone, though its key is in the scope.
    EXPECT_FALSE(state.tombstones.contains("events/ev-never-there"));
}

// Only a walk of every occurrence finds a thing's record kept under another key than
// its occurrence's id: such a thing's action is not scoped.
TEST(RecordBodiesScope, NoScopeWhenAnOccurrenceIsNotKeptUnderItsOwnId) {
    struct Case {
        const char* label;
        struct Record {
            const char* key;
            const char* occurrenceId;
            const char* thing = "t1";
        };
        std::vector<Record> records;
    };
    // In the last case the key o-1 holds a record of t2, while t1's occurrence o-1 lies under
    // record-1: keys made from occurrence ids would name the wrong record and miss the right one.
    for (const Case& c : std::vector<Case>{
             {"kept under another key", {{"o-1", "o-1"}, {"record-2", "o-2"}}},
             {"two records of one occurrence id", {{"o-1", "o-1"}, {"record-1", "o-1"}}},
             {"its id's key held by another thing's record",
              {{"o-1", "o-1", "t2"}, {"record-1", "o-1"}}},
         }) {
        GlobalState state;
        for (const auto& [key, id, thing] : c.records)
            state.occurrences.emplace(
                key,
                Stamped<OccurrenceRecord>(OccurrenceRecord{thing, occurrence(id, "2025-03-01")},
                                          first, "mac-0000aaaa"));
        EXPECT_FALSE(
            RecordBodies::actionScope(state, "t1", ThingIndex(state).occurrences("t1"), {}))
            << c.label;
    }
}

TEST_F(RecordBodiesTest, CopyUidsMarkOnlyStoredOwnEvents) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, ownEvent("ev-1", "One"), stamp, device);
        Event copied = ownEvent("ev-2", "Two");
        // This event already has the uid it is given below, so it must keep its first stamp.
        copied.copyUid = "uid-2";
        putEvent(state, copied, stamp, device);
    });
    commitLater(RecordBodies::copyUids({{"ev-1", "uid-1"}, {"ev-2", "uid-2"}, {"ev-3", "uid-3"}}));

    EXPECT_EQ(owner.current.events.at("ev-1").value.copyUid, "uid-1");
    EXPECT_EQ(owner.current.events.at("ev-1").updatedAt, second);
    EXPECT_EQ(owner.current.events.at("ev-2").updatedAt, first);
    EXPECT_FALSE(owner.current.events.contains("ev-3"));
}

TEST_F(RecordBodiesTest, ASettingIsSetDeletedAndSetAgain) {
    (*commit)(RecordBodies::setting("agenda.weekHours", R"({"end":19,"start":7})"));
    commitLater(RecordBodies::setting("agenda.weekHours", std::nullopt));
    EXPECT_FALSE(owner.current.settings.contains("agenda.weekHours"));
    EXPECT_EQ(owner.current.tombstones.at("settings/agenda.weekHours").deletedAt, second);

    commitLater(RecordBodies::setting("agenda.weekHours", R"({"end":18,"start":9})"));
    EXPECT_EQ(owner.current.settings.at("agenda.weekHours").value, R"({"end":18,"start":9})");
    EXPECT_FALSE(owner.current.tombstones.contains("settings/agenda.weekHours"));
    // Copied before the book is reopened, so that the comparison is with what the commits left.
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

} // namespace
} // namespace norvalle
