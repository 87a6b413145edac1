/*
 * Checks an undo that works on a live state. Restore::restore compares the state to bring back
 * with the state a change produced, and writes the differences into a third state that may have
 * moved on since. The fixture supplies the pair; undo passes it as before and after, and redo
 * passes it the other way round over the result of the undo. Restored and removed records get the
 * time and device handed in, not their old stamps. The set of collection names limits what may
 * change, and restoreState is the form that returns a new state instead of writing in place.
 */
#include "core/merge/Restore.hpp"

#include "MergeFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

// Time and device are arguments of the restore, not read from a clock, so the stamps it writes can
// be compared exactly.
const std::string now = "2025-06-01T08:00:00.000Z";
const std::string device = "mac-me";

// Before and after one change that edited c1, deleted c2 and created c3.
struct UndoFixture {
    GlobalState before;
    GlobalState after;

    UndoFixture() {
        Stamped<Contact> edited = contact("c1", "Ann", t1, "mac-a");
        // The later version of c1 has no such member, so the undo must bring this back along with
        // the name.
        edited.unknown = JSONValue(JSONValue::Object{{"future", 1}});
        before.contacts.insert_or_assign("c1", edited);
        before.contacts.insert_or_assign("c2", contact("c2", "Bob", t1, "mac-a"));
        before.contacts.insert_or_assign("same", contact("same", "Sam", t1, "mac-a"));
        after = before;
        after.contacts.insert_or_assign("c1", contact("c1", "Annie", t2, "mac-b"));
        after.contacts.erase("c2");
        after.tombstones["contacts/c2"] = {t2, "mac-b"};
        after.contacts.insert_or_assign("c3", contact("c3", "Cy", t2, "mac-b"));
        // Equal value, other stamp: not a difference.
        after.contacts.insert_or_assign("same", contact("same", "Sam", t2, "mac-b"));
        // Present in after alone, yet no undo may remove it: opaque data lies outside the restored
        // collections.
        after.opaque["notes"]["n"] = opaque("x", t2, "mac-b");
    }
};

TEST(RestoreTest, UndoThenRedoBringsTheValuesBackWithFreshStamps) {
    const UndoFixture fixture;
    GlobalState state = fixture.after;
    // Another device changed "same" meanwhile; its value is equal before and after
    // the change, so it keeps that change.
    state.contacts.insert_or_assign("same", contact("same", "Samuel", t3, "mac-c"));

    // Undo: the first state holds the wanted values, the second what the change left. c1 differs,
    // c2 is missing from after and c3 from before, so these three are written.
    Restore::restore(fixture.before, fixture.after, now, device, Restore::restorableCollections,
                     state);
    EXPECT_EQ(state.contacts.at("c1").value.firstName, "Ann");
    EXPECT_EQ(state.contacts.at("c1").unknown, fixture.before.contacts.at("c1").unknown);
    EXPECT_EQ(state.contacts.at("c1").updatedAt, now);
    EXPECT_EQ(state.contacts.at("c1").updatedBy, device);
    EXPECT_EQ(state.contacts.at("c2").value.firstName, "Bob");
    EXPECT_EQ(state.contacts.at("c2").updatedAt, now);
    EXPECT_FALSE(state.tombstones.contains("contacts/c2"));
    EXPECT_FALSE(state.contacts.contains("c3"));
    // Undoing a creation is a deletion, so c3 leaves a tombstone with the new stamp instead of
    // just vanishing.
    EXPECT_EQ(state.tombstones.at("contacts/c3"), (Tombstone{now, device}));
    EXPECT_EQ(state.contacts.at("same").value.firstName, "Samuel");
    EXPECT_EQ(state.opaque, fixture.after.opaque);

    const std::string later = "2025-06-01T08:00:05.000Z";
    // Redo swaps the two states and runs on the result of the undo. The tombstone of c2 gets the
    // later stamp, not the t2 it had at first.
    Restore::restore(fixture.after, fixture.before, later, device, Restore::restorableCollections,
                     state);
    EXPECT_EQ(state.contacts.at("c1").value.firstName, "Annie");
    EXPECT_EQ(state.contacts.at("c1").updatedAt, later);
    EXPECT_EQ(state.contacts.at("c3").value.firstName, "Cy");
    EXPECT_FALSE(state.tombstones.contains("contacts/c3"));
    EXPECT_FALSE(state.contacts.contains("c2"));
    EXPECT_EQ(state.tombstones.at("contacts/c2"), (Tombstone{later, device}));
}

TEST(RestoreTest, ARecordTheStateNoLongerHoldsIsNotTombstonedAgain) {
    const UndoFixture fixture;
    GlobalState state = fixture.after;
    // c3 has been deleted elsewhere at t3. The undo wants it gone too, finds it gone already, and
    // must leave the t3 stamp as it is.
    state.contacts.erase("c3");
    state.tombstones["contacts/c3"] = {t3, "mac-c"};
    // Copied before the call, because restore changes the state in place.
    const GlobalState expectedC3 = state;
    Restore::restore(fixture.before, fixture.after, now, device, {"contacts"}, state);
    EXPECT_EQ(state.tombstones.at("contacts/c3"), expectedC3.tombstones.at("contacts/c3"));
}

TEST(RestoreTest, OnlyTheNamedCollectionsAreTouched) {
    GlobalState earlier;
    earlier.settings.insert_or_assign("k", setting("old", t1, "mac-a"));
    earlier.contacts.insert_or_assign("c", contact("c", "Old", t1, "mac-a"));
    GlobalState current;
    current.settings.insert_or_assign("k", setting("new", t2, "mac-a"));
    current.contacts.insert_or_assign("c", contact("c", "New", t2, "mac-a"));

    // With no collection set given, contacts go back to the earlier value while settings keep the
    // current one.
    const GlobalState restored = Restore::restoreState(earlier, current, now, device);
    EXPECT_EQ(restored.settings, current.settings);
    EXPECT_EQ(restored.contacts.at("c").value.firstName, "Old");
    // Equal states have no differences, so the result keeps its old stamps as well.
    EXPECT_EQ(Restore::restoreState(current, current, now, device), current);
}

TEST(RestoreTest, BuiltInGroupsDeletedLaterComeBack) {
    // The groups map stays empty in both states. A built-in group counts as present until a
    // tombstone names it, so family existed earlier and work did not.
    GlobalState earlier;
    GlobalState later;
    later.tombstones["groups/family"] = {t2, "mac-b"};
    later.tombstones["groups/work"] = {t2, "mac-b"};
    earlier.tombstones["groups/work"] = {t1, "mac-b"};

    GlobalState state = later;
    Restore::restore(earlier, later, now, device, {"contacts"}, state);
    EXPECT_EQ(state, later) << "without groups in the set nothing happens";

    Restore::restore(earlier, later, now, device, {"groups"}, state);
    // No state holds a family record to copy, so the restore has to build it from the id alone,
    // with no optional value and a zero.
    const Stamped<ContactGroup> family(ContactGroup{"family", std::nullopt, 0}, now, device);
    EXPECT_EQ(state.groups.at("family"), family);
    EXPECT_FALSE(state.tombstones.contains("groups/family"));
    EXPECT_FALSE(state.groups.contains("work")) << "already deleted in the earlier state";
    EXPECT_TRUE(state.tombstones.contains("groups/work"));
}

} // namespace
} // namespace norvalle
