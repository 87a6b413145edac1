/*
 * Pins down the merge of a list of states with small hand-made cases. Copies of an id compete by
 * time, then device, then canonical bytes; tombstones then remove records that are not strictly
 * newer, and surplus open occurrences are turned into tombstones. The tests cover those steps one
 * at a time, along with undecoded records and the migration of legacy person names. Where order
 * could matter, the same states are merged in more than one order.
 */
#include "MergeFixtures.hpp"
#include "core/merge/Merge.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

// An empty list is valid input and gives a state equal to a default one. The vector type is
// spelled out so that the call plainly means the list form.
TEST(MergeStatesTest, NoStatesGiveTheEmptyState) {
    EXPECT_EQ(Merge::merge(std::vector<GlobalState>{}), GlobalState{});
}

// Each case lets one rule decide: B has the latest time although its device is the smallest, then
// the greatest device at equal times, and Bob has the greatest bytes at equal stamps.
TEST(MergeStatesTest, TheGreatestCopyWinsInEveryOrder) {
    struct Case {
        const char* name;
        std::vector<Stamped<Contact>> copies;
        std::string winner; // the firstName of the winning copy
    } cases[] = {
        {"latest time",
         {contact("c", "A", t1, "mac-z"), contact("c", "B", t3, "mac-a"),
          contact("c", "C", t2, "mac-m")},
         "B"},
        {"equal times: greatest device",
         {contact("c", "A", t2, "mac-b"), contact("c", "B", t2, "mac-c"),
          contact("c", "C", t2, "mac-a")},
         "B"},
        {"equal stamps: greatest canonical bytes",
         {contact("c", "Ann", t2, "mac-a"), contact("c", "Bob", t2, "mac-a"),
          contact("c", "Anna", t2, "mac-a")},
         "Bob"},
    };
    for (const Case& c : cases) {
        // The indexes start in ascending order, so the loop visits all six orders; found turns
        // false when the permutations wrap round to the first one.
        std::vector<std::size_t> order{0, 1, 2};
        do {
            std::vector<GlobalState> states;
            for (std::size_t index : order) {
                states.push_back(withContact(c.copies[index]));
            }
            const GlobalState merged = Merge::merge(states);
            // Three copies of one id must collapse into a single record before the winner is of
            // interest.
            ASSERT_EQ(merged.contacts.size(), 1u) << c.name;
            EXPECT_EQ(merged.contacts.at("c").value.firstName, c.winner) << c.name;
        } while (std::ranges::next_permutation(order).found);
    }
}

// Decoded and undecoded copies of one id are rivals, not separate records. First the undecoded
// copy wins by time, t2 against t1, and the typed contact disappears.
TEST(MergeStatesTest, DecodedAndUndecodedCopiesCompeteForOneId) {
    const Stamped<Contact> decoded = contact("c", "Ann", t1, "mac-a");
    GlobalState newerOpaque;
    newerOpaque.opaque["contacts"]["c"] =
        opaque(JSONValue(JSONValue::Object{{"x", 1}}), t2, "mac-a");
    // Holds the same contact as JSON with the same stamp, so neither time, device nor bytes can
    // tell the two copies apart.
    GlobalState sameOpaque;
    sameOpaque.opaque["contacts"]["c"] =
        OpaqueRecord{toJSON(decoded), decoded.updatedAt, decoded.updatedBy};

    const GlobalState opaqueWins = Merge::merge({withContact(decoded), newerOpaque});
    EXPECT_TRUE(opaqueWins.contacts.empty());
    EXPECT_EQ(opaqueWins.opaque.at("contacts").at("c"), newerOpaque.opaque["contacts"]["c"]);

    // Equal in the order of copies: the decoded copy is offered first, whatever the
    // order of the states.
    const GlobalState decodedStays = Merge::merge({sameOpaque, withContact(decoded)});
    EXPECT_EQ(decodedStays.contacts.at("c"), decoded);
    EXPECT_TRUE(decodedStays.opaque.empty());
}

// A record at (t2, mac-m) needs a stamp strictly greater than the tombstone's. At equal times the
// device decides, so it outlives (t2, mac-a) but not (t2, mac-z), and an exact match counts as
// deleted.
TEST(MergeStatesTest, TombstonesRemoveRecordsThatAreNotStrictlyNewer) {
    const Stamped<Contact> record = contact("c", "Ann", t2, "mac-m");
    struct Case {
        const char* name;
        Tombstone tombstone;
        bool recordSurvives;
    } cases[] = {
        {"exactly the record's stamp", {t2, "mac-m"}, false},
        {"same time, smaller device", {t2, "mac-a"}, true},
        {"same time, greater device", {t2, "mac-z"}, false},
        {"older", {t1, "mac-z"}, true},
        {"newer", {t3, "mac-a"}, false},
    };
    for (const Case& c : cases) {
        // The deletion comes from a state that holds nothing else, as when one device has removed
        // a contact that another still has.
        GlobalState deletion;
        deletion.tombstones["contacts/c"] = c.tombstone;
        const GlobalState merged = Merge::merge({withContact(record), deletion});
        EXPECT_EQ(merged.contacts.contains("c"), c.recordSurvives) << c.name;
        // A tombstone outlived by its record is dropped, so the result never holds both here.
        EXPECT_EQ(merged.tombstones.contains("contacts/c"), !c.recordSurvives) << c.name;
    }
}

// The tombstones at t2 are later than the records at t1, so what survives does so because its key
// differs. "contacts/a/b" removes the contact "a/b", but neither the contact "a" nor the setting
// "a/b".
TEST(MergeStatesTest, TombstonesMatchOnlyTheirCollectionAndWholeId) {
    GlobalState state;
    state.contacts.insert_or_assign("a/b", contact("a/b", "Slash", t1, "mac-a"));
    state.contacts.insert_or_assign("a", contact("a", "Plain", t1, "mac-a"));
    state.settings.insert_or_assign("a/b", setting("v", t1, "mac-a"));
    state.opaque["contacts"]["o"] = opaque("x", t1, "mac-a");
    state.tombstones["contacts/a/b"] = {t2, "mac-a"};
    state.tombstones["contacts/o"] = {t2, "mac-a"};
    state.tombstones["groups/nobody"] = {t2, "mac-a"};
    state.tombstones["no-slash"] = {t2, "mac-a"};

    const GlobalState merged = Merge::merge({state});
    EXPECT_FALSE(merged.contacts.contains("a/b"));
    EXPECT_TRUE(merged.contacts.contains("a"));
    EXPECT_TRUE(merged.settings.contains("a/b"));
    EXPECT_TRUE(merged.opaque.empty()) << "an undecoded loser leaves no empty collection";
    // Tombstones are kept even if they match no record or have no slash.
    EXPECT_EQ(merged.tombstones, state.tombstones);
}

// Tombstones for one key compete like records: at the same time t2 the greater device, mac-b, wins
// in both orders.
TEST(MergeStatesTest, EqualTombstonesKeepTheGreaterDevice) {
    GlobalState first;
    first.tombstones["trackers/t"] = {t2, "mac-a"};
    GlobalState second;
    second.tombstones["trackers/t"] = {t2, "mac-b"};
    EXPECT_EQ(Merge::merge({first, second}).tombstones.at("trackers/t").deletedBy, "mac-b");
    EXPECT_EQ(Merge::merge({second, first}).tombstones.at("trackers/t").deletedBy, "mac-b");
}

// Records of a collection without a typed map follow the same rules: "n1" goes to the later copy,
// "n2" is carried from the one state that has it, and "n3" falls to a tombstone from its own
// state.
TEST(MergeStatesTest, UnknownCollectionsAreMergedAndCarried) {
    GlobalState first;
    first.opaque["notes"]["n1"] = opaque("old", t1, "mac-a");
    first.opaque["notes"]["n2"] = opaque("kept", t1, "mac-a");
    GlobalState second;
    second.opaque["notes"]["n1"] = opaque("new", t2, "mac-b");
    second.opaque["notes"]["n3"] = opaque("gone", t1, "mac-b");
    second.tombstones["notes/n3"] = {t2, "mac-b"};

    const GlobalState merged = Merge::merge({first, second});
    ASSERT_TRUE(merged.opaque.contains("notes"));
    const auto& notes = merged.opaque.at("notes");
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes.at("n1"), second.opaque["notes"]["n1"]);
    EXPECT_EQ(notes.at("n2"), first.opaque["notes"]["n2"]);
    EXPECT_TRUE(merged.tombstones.contains("notes/n3"));
}

// Thing "t" has three open occurrences: o1 at (t2, mac-a), o2 at (t2, mac-b) and o3 at (t1,
// mac-z). o2 is kept, as time comes before device and mac-b is above mac-a. Closed occurrences do
// not compete, and "u1" is the only open one of its thing.
TEST(MergeStatesTest, OneOpenOccurrencePerThingRemains) {
    GlobalState laptop;
    laptop.occurrences.insert_or_assign("o1", openOccurrence("o1", "t", t2, "mac-a"));
    laptop.occurrences.insert_or_assign("d1", doneOccurrence("d1", "t", t1, "mac-a"));
    laptop.occurrences.insert_or_assign("u1", openOccurrence("u1", "other", t1, "mac-a"));
    GlobalState desktop;
    desktop.occurrences.insert_or_assign("o2", openOccurrence("o2", "t", t2, "mac-b"));
    desktop.occurrences.insert_or_assign("d2", doneOccurrence("d2", "t", t1, "mac-b"));
    desktop.occurrences.insert_or_assign("o3", openOccurrence("o3", "t", t1, "mac-z"));
    // Older than o1 at t2, so this tombstone does not delete o1; o1 is removed later, for being a
    // second open occurrence.
    desktop.tombstones["occurrences/o1"] = {t1, "mac-q"};

    for (const auto& states : {std::vector{laptop, desktop}, std::vector{desktop, laptop}}) {
        const GlobalState merged = Merge::merge(states);
        std::vector<std::string> ids;
        for (const auto& [id, record] : merged.occurrences) {
            ids.push_back(id);
        }
        // The comparison expects the ids in ascending order, which is how the loop above meets
        // them.
        EXPECT_EQ(ids, (std::vector<std::string>{"d1", "d2", "o2", "u1"}));
        // The removed records are tombstoned with their own stamps, replacing what
        // was there.
        EXPECT_EQ(merged.tombstones.at("occurrences/o1"), (Tombstone{t2, "mac-a"}));
        EXPECT_EQ(merged.tombstones.at("occurrences/o3"), (Tombstone{t1, "mac-z"}));
    }
}

// With time and device equal, the id decides, and "o-b" is above "o-a". A fixed rule is needed so
// that devices pick the same keeper without talking to each other.
TEST(MergeStatesTest, KeeperOfEqualStampsIsTheGreatestId) {
    GlobalState state;
    state.occurrences.insert_or_assign("o-b", openOccurrence("o-b", "t", t2, "mac-a"));
    state.occurrences.insert_or_assign("o-a", openOccurrence("o-a", "t", t2, "mac-a"));
    // Called directly, the step changes the given state in place, both removing the occurrence and
    // adding its tombstone.
    Merge::dedupeOpenOccurrences(state);
    EXPECT_TRUE(state.occurrences.contains("o-b"));
    EXPECT_FALSE(state.occurrences.contains("o-a"));
    EXPECT_EQ(state.tombstones.at("occurrences/o-a"), (Tombstone{t2, "mac-a"}));
}

// The two contacts tie on their stamp, so the result rests on the bytes, and the received
// tombstone must be carried too.
TEST(MergeStatesTest, MergeIncomingIsTheMergeOfOwnThenReceived) {
    GlobalState own = withContact(contact("c", "Ann", t2, "mac-a"));
    GlobalState received = withContact(contact("c", "Bob", t2, "mac-a"));
    received.tombstones["groups/g"] = {t1, "mac-b"};
    EXPECT_EQ(Merge::mergeIncoming({own, received}), Merge::merge({own, received}));
}

// A thing that still names its person as text is linked to a contact in the family group. This
// happens before copies compete, so the contacts made from names take part in the merge like
// others.
TEST(MergeStatesTest, LegacyPersonNamesAreMigratedBeforeMerging) {
    Tracker tracker;
    tracker.id = "t";
    tracker.title = "Dentist";
    tracker.category = "health";
    tracker.startDate = CalendarDate::unchecked(2025, 1, 1);
    // The surrounding spaces are deliberate: the name becomes "Ann" in the contact and
    // "contact-ann" in its id.
    tracker.forWhom = " Ann ";
    GlobalState legacy;
    legacy.trackers.insert_or_assign("t", Stamped<Tracker>(tracker, t1, "mac-a"));
    GlobalState other = withContact(contact("c", "Bob", t2, "mac-b"));

    const GlobalState merged = Merge::merge({legacy, other});
    EXPECT_EQ(merged.trackers.at("t").value.contactId, "contact-ann");
    // The text is cleared once the link exists, so a second merge finds nothing left to migrate.
    EXPECT_FALSE(merged.trackers.at("t").value.forWhom.has_value());
    EXPECT_EQ(merged.contacts.at("contact-ann").value.firstName, "Ann");
    EXPECT_TRUE(merged.groupMembers.contains("family.contact-ann"));
    EXPECT_TRUE(merged.contacts.contains("c"));

    // Either side still holding legacy names: the merge of [own, incoming].
    EXPECT_EQ(Merge::merge(legacy, other), Merge::merge({other, legacy}));
    EXPECT_EQ(Merge::merge(other, legacy), Merge::merge({legacy, other}));
}

} // namespace
} // namespace norvalle
