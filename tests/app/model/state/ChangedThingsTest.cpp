/*
 * Checks which thing ids `changedThingIds` names for two states. Each case edits a copy of one
 * base state and compares the two in both directions. A thing counts when its record or its
 * occurrences differ in content; a new stamp, a setting or a contact does not count.
 */
#include "app/model/state/ChangedThings.hpp"

#include "tests/app/model/state/ActionFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const char* const changeStamp = "2025-03-14T09:00:00.000Z";

// Two things that never come back on their own; only "t-1" has an occurrence, "o-1", so the cases
// can delete it or move it.
GlobalState twoThings() {
    GlobalState state;
    for (const char* id : {"t-1", "t-2"})
        state.trackers.insert_or_assign(
            id,
            Stamped<Tracker>(ActionFixture::thing(id, id, Schedule::once()), changeStamp, "mac-1"));
    setOccurrences(state, "t-1", {ActionFixture::doneOn("o-1", "2025-03-01")}, changeStamp,
                   "mac-1");
    return state;
}

TEST(ChangedThings, NamesTheThingsWhoseRecordsOrOccurrencesDiffer) {
    const GlobalState base = twoThings();
    struct Case {
        const char* name;
        std::function<void(GlobalState&)> edit;
        std::set<std::string> changed;
    } cases[] = {
        {"equal states", [](GlobalState&) {}, {}},
        {"a new stamp only",
         [](GlobalState& state) {
             state.trackers.at("t-2").updatedAt = "2025-03-15T00:00:00.000Z";
         },
         {}},
        {"a thing renamed",
         [](GlobalState& state) { state.trackers.at("t-2").value.title = "Two"; },
         {"t-2"}},
        {"a thing deleted with its occurrences",
         [](GlobalState& state) { deleteTracker(state, "t-1", changeStamp, "mac-1"); },
         {"t-1"}},
        {"an occurrence moved to another thing",
         [](GlobalState& state) { state.occurrences.at("o-1").value.trackerId = "t-2"; },
         {"t-1"}},
        {"a setting, a contact or an event alone",
         [](GlobalState& state) {
             setSetting(state, "share.name", "Ada", changeStamp, "mac-1");
             Contact contact;
             contact.id = "c-1";
             putContact(state, contact, changeStamp, "mac-1");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalState after = base;
        c.edit(after);
        EXPECT_EQ(changedThingIds(base, after), c.changed);
        // Only the number of ids is compared in this direction, because a moved occurrence names
        // "t-1" one way and "t-2" the other.
        EXPECT_EQ(changedThingIds(after, base).size(), c.changed.size()) << "either order";
    }
}

TEST(ChangedThings, AnOccurrenceMovedBetweenThingsNamesItsFormerThing) {
    GlobalState before = twoThings();
    GlobalState after = before;
    // The occurrence alone moves; both thing records stay equal. The id named is that of the thing
    // holding it in the first argument, so swapping the arguments changes the answer.
    after.occurrences.at("o-1").value.trackerId = "t-2";
    EXPECT_EQ(changedThingIds(before, after), std::set<std::string>{"t-1"});
    EXPECT_EQ(changedThingIds(after, before), std::set<std::string>{"t-2"});
}

} // namespace
} // namespace norvalle
