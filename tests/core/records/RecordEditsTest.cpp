/*
 * Applies the record edit functions to a small GlobalState and looks at the records, stamps and
 * tombstones they leave. household() builds the starting state with stamp t0, and the edits under
 * test mostly use t1, so a stamp shows whether a record was rewritten. Deleting a record also
 * deletes what hangs on it and leaves a tombstone under "collection/id" for each one; writing the
 * same id again takes the tombstone away.
 */
#include "core/records/RecordEdits.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The two stamps must differ: with equal ones, a needless rewrite of an unchanged record would go
// unnoticed.
const std::string t0 = "2025-01-01T00:00:00.000Z", t1 = "2025-01-02T00:00:00.000Z";
const std::string me = "mac-0000aaaa";

// Collects the tombstone keys and checks on the way that every tombstone carries t1 and me. It
// therefore suits states whose deletions were all made with that stamp; household() itself deletes
// nothing.
std::set<std::string> tombstoneKeys(const GlobalState& state) {
    std::set<std::string> keys;
    for (const auto& [key, tombstone] : state.tombstones) {
        EXPECT_EQ(tombstone, (Tombstone{t1, me})) << key;
        keys.insert(key);
    }
    return keys;
}

Occurrence occurrence(const std::string& id) {
    Occurrence value;
    value.id = id;
    return value;
}

// Anne (c1) keeps two things with occurrences and an anchor, is in two groups; Bob
// (c2) is in "family" with one thing of his own; the group "family" has a thing too.
GlobalState household() {
    GlobalState state;
    putContact(state, Contact{"c1", "Anne", {}, {}, {}}, t0, me);
    putContact(state, Contact{"c2", "Bob", {}, {}, {}}, t0, me);
    putGroup(state, ContactGroup{"club", "Club", 1}, t0, me);
    // Things go straight into the tracker map, already stamped, so this setup doesn't depend on an
    // edit function. A thing is given either a contact or a group here, which is what the cascades
    // follow.
    auto thing = [&](const std::string& id, std::optional<std::string> contact,
                     std::optional<std::string> group) {
        Tracker tracker;
        tracker.id = id;
        tracker.contactId = contact;
        tracker.groupId = group;
        state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, t0, me));
    };
    thing("t1", "c1", {});
    thing("t2", "c1", {});
    thing("t3", "c2", {});
    thing("t4", {}, "family");
    // The list passed is the complete set of occurrences for that thing: an occurrence stored
    // earlier and not named again is deleted, as the last cascade case relies on.
    setOccurrences(state, "t1", {occurrence("o1"), occurrence("o2")}, t0, me);
    setOccurrences(state, "t2", {occurrence("o3")}, t0, me);
    setOccurrences(state, "t4", {occurrence("o4")}, t0, me);
    // The anchor is stored under the thing's id and the anchor's key joined by a dot, here
    // "t1.birth".
    setAnchor(state, "t1", "birth", CalendarDate{100}, t0, me);
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // bare braces after it are then converted to that type.
    for (auto [group, contact] : {std::pair{"family", "c1"}, {"club", "c1"}, {"family", "c2"}})
        setGroupMember(state, true, group, contact, t0, me);
    return state;
}

// Whole sets are compared, so a tombstone too many fails just like one too few. Deleting c1, for
// example, must reach o1, o2 and o3 through t1 and t2, yet leave t3 of c2 and t4 of the group
// alone.
TEST(RecordEdits, DeleteCascadesLeaveExactTombstones) {
    struct Case {
        std::string name;
        std::function<void(GlobalState&)> edit;
        std::set<std::string> tombstones;
    } cases[] = {
        {"contact with two things and two memberships",
         [](GlobalState& s) { deleteContact(s, "c1", t1, me); },
         {"contacts/c1", "trackers/t1", "trackers/t2", "occurrences/o1", "occurrences/o2",
          "occurrences/o3", "anchors/t1.birth", "groupMembers/family.c1", "groupMembers/club.c1"}},
        {"built-in group without a record",
         [](GlobalState& s) { deleteGroup(s, "family", t1, me); },
         {"groups/family", "trackers/t4", "occurrences/o4", "groupMembers/family.c1",
          "groupMembers/family.c2"}},
        {"thing",
         [](GlobalState& s) { deleteTracker(s, "t1", t1, me); },
         {"trackers/t1", "occurrences/o1", "occurrences/o2", "anchors/t1.birth"}},
        {"thing not stored",
         [](GlobalState& s) { deleteTracker(s, "nothing", t1, me); },
         {"trackers/nothing"}},
        {"things not stored: nothing",
         [](GlobalState& s) {
             // None of these targets exists: c2 is in "family" but not in "club", and neither the
             // setting nor the anchor was ever set. No tombstone may appear, unlike deleteTracker
             // and deleteGroup in the cases above, which leave one even where no record was
             // stored.
             deleteEvent(s, "e9", t1, me);
             deleteContact(s, "c9", t1, me);
             setGroupMember(s, false, "club", "c2", t1, me);
             setSetting(s, "theme", std::nullopt, t1, me);
             setAnchor(s, "t1", "other", std::nullopt, t1, me);
         },
         {}},
        {"one occurrence dropped",
         [](GlobalState& s) { setOccurrences(s, "t1", {occurrence("o2")}, t1, me); },
         {"occurrences/o1"}},
    };
    for (const auto& c : cases) {
        // A fresh state for each case keeps one case's deletions out of the next one's set.
        auto state = household();
        c.edit(state);
        EXPECT_EQ(tombstoneKeys(state), c.tombstones) << c.name;
        for (const auto& key : c.tombstones) { // no deleted record is left behind
            // The prefix "occurrences/" is 12 characters long, so substr(12) turns
            // "occurrences/o1" into the id "o1".
            if (key.starts_with("occurrences/")) {
                EXPECT_FALSE(state.occurrences.contains(key.substr(12))) << c.name;
            }
        }
    }
}

TEST(RecordEdits, WritesOnlyWhatDiffers) {
    auto state = household();
    auto before = state;
    // Every call up to the comparison repeats what is stored or names something absent. Had one of
    // them written anyway, a record would carry t1 instead of t0 and differ from the copy.
    putContact(state, Contact{"c1", "Anne", {}, {}, {}}, t1, me);
    setOccurrences(state, "t1", {occurrence("o1"), occurrence("o2")}, t1, me);
    setOccurrences(state, "t3", {}, t1, me); // other things' occurrences stay
    setGroupMember(state, true, "family", "c1", t1, me);
    // Setting a uid on an unknown occurrence must not create it, and clearing a uid that o1
    // doesn't have must not restamp it.
    setOccurrenceCalendarUid(state, "missing", "uid", t1, me);
    setOccurrenceCalendarUid(state, "o1", std::nullopt, t1, me);
    EXPECT_EQ(state, before);

    setAnchor(state, "t1", "birth", CalendarDate{100}, t1, me); // same date, new stamp
    EXPECT_EQ(state.anchors.at("t1.birth").updatedAt, t1);
    setOccurrenceCalendarUid(state, "o1", "uid-1", t1, me);
    EXPECT_EQ(state.occurrences.at("o1").value.occurrence.calendarEventUid, "uid-1");
    EXPECT_EQ(state.occurrences.at("o1").updatedAt, t1);
}

TEST(RecordEdits, WritingBringsADeletedRecordBack) {
    auto state = household();
    deleteContact(state, "c2", t1, me);
    ASSERT_TRUE(state.tombstones.contains("contacts/c2"));
    // The new write has the same stamp as the deletion, so bringing a record back doesn't need a
    // later one. The tombstone has to go, or the key would count as deleted and stored at once.
    putContact(state, Contact{"c2", "Bob", {}, {}, {}}, t1, me);
    EXPECT_FALSE(state.tombstones.contains("contacts/c2"));
    EXPECT_EQ(state.contacts.at("c2").updatedAt, t1);

    setSetting(state, "theme", "dark", t0, me);
    // Here nullopt does leave a tombstone, because a value was stored; clearing a setting that was
    // never set leaves none.
    setSetting(state, "theme", std::nullopt, t1, me);
    EXPECT_EQ(state.tombstones.at("settings/theme"), (Tombstone{t1, me}));
    setSetting(state, "theme", "light", t1, me);
    EXPECT_FALSE(state.tombstones.contains("settings/theme"));

    Event event;
    event.id = "e1";
    event.title = "Dentist";
    putEvent(state, event, t0, me);
    deleteEvent(state, "e1", t1, me);
    EXPECT_FALSE(state.events.contains("e1"));
    EXPECT_TRUE(state.tombstones.contains("events/e1"));
}

} // namespace
} // namespace norvalle
