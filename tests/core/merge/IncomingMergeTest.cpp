/*
 * Checks the two-argument merge, which takes the incoming state first and the own state second and
 * returns the combined state. The tests build both states by hand from the stamped fixtures, merge
 * them once or twice, and look at which records and tombstones remain. A stamp is a time plus a
 * device, compared in that order, and the canonical bytes of the record settle a full tie. Several
 * tests depend on this form examining just the ids that the incoming state names, unlike the merge
 * of a list.
 */
#include "MergeFixtures.hpp"
#include "core/merge/Merge.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

// The own record sits in the middle at (t2, mac-m), so the cases can go either side of it. The
// first two give the older side the greater device, which shows that time is compared before
// device: (t3, mac-a) wins and (t1, mac-z) loses.
TEST(IncomingMergeTest, IncomingRecordAgainstOwnRecord) {
    const Stamped<Contact> own = contact("c", "Own", t2, "mac-m");
    struct Case {
        const char* name;
        Stamped<Contact> incoming;
        std::string result; // firstName in the result
    } cases[] = {
        {"newer replaces", contact("c", "Zed", t3, "mac-a"), "Zed"},
        {"older leaves the own record", contact("c", "Zed", t1, "mac-z"), "Own"},
        {"same stamp, greater bytes", contact("c", "Zed", t2, "mac-m"), "Zed"},
        {"same stamp, smaller bytes", contact("c", "Abe", t2, "mac-m"), "Own"},
    };
    // With equal stamps the name is the sole difference between the two records, so the order of
    // their bytes follows it: "Zed" is above "Own" and "Abe" is below.
    for (const Case& c : cases) {
        const GlobalState merged = Merge::merge(withContact(c.incoming), withContact(own));
        EXPECT_EQ(merged.contacts.at("c").value.firstName, c.result) << c.name;
    }

    // With equal bytes the own record stays, unknown members and all.
    Stamped<Contact> ownExtended = own;
    ownExtended.unknown = JSONValue(JSONValue::Object{{"k", 1}});
    Stamped<Contact> incomingSame = ownExtended;
    const GlobalState merged = Merge::merge(withContact(incomingSame), withContact(ownExtended));
    EXPECT_EQ(merged.contacts.at("c"), ownExtended);
}

// Exactly one side holds the record, stamped (t2, mac-m), and one side holds a tombstone for it.
// The record survives only a tombstone with a smaller stamp; an equal stamp deletes it.
TEST(IncomingMergeTest, TombstonesAgainstRecords) {
    const Stamped<Contact> record = contact("c", "Ann", t2, "mac-m");
    struct Case {
        const char* name;
        std::optional<Tombstone> ownTombstone;
        std::optional<Tombstone> incomingTombstone;
        bool incomingHoldsRecord; // otherwise the own state holds it
        bool recordSurvives;
    } cases[] = {
        {"incoming newer tombstone removes the own record",
         {},
         Tombstone{t3, "mac-a"},
         false,
         false},
        {"incoming tombstone with the record's exact stamp",
         {},
         Tombstone{t2, "mac-m"},
         false,
         false},
        {"incoming older tombstone", {}, Tombstone{t1, "mac-z"}, false, true},
        {"own older tombstone, incoming record", Tombstone{t1, "mac-z"}, {}, true, true},
        {"own newer tombstone, incoming record", Tombstone{t3, "mac-a"}, {}, true, false},
    };
    for (const Case& c : cases) {
        GlobalState own = c.incomingHoldsRecord ? GlobalState{} : withContact(record);
        GlobalState incoming = c.incomingHoldsRecord ? withContact(record) : GlobalState{};
        // Tombstones are keyed by collection name, a slash and the record id, so this key belongs
        // to the contact "c".
        if (c.ownTombstone) {
            own.tombstones["contacts/c"] = *c.ownTombstone;
        }
        if (c.incomingTombstone) {
            incoming.tombstones["contacts/c"] = *c.incomingTombstone;
        }
        const GlobalState merged = Merge::merge(incoming, own);
        EXPECT_EQ(merged.contacts.contains("c"), c.recordSurvives) << c.name;
        // Record and tombstone exclude each other in the result: a tombstone that loses to its
        // record is dropped, and one that wins stays to keep the record deleted.
        EXPECT_EQ(merged.tombstones.contains("contacts/c"), !c.recordSurvives) << c.name;
    }
}

// Work follows the ids in the incoming state, either as records or as tombstones. Whatever else
// the own state holds passes through as it is, even a record that its own tombstone outranks.
TEST(IncomingMergeTest, OnlyNamedIdsAreExamined) {
    GlobalState own;
    own.contacts.insert_or_assign("old", contact("old", "Old", t1, "mac-a"));
    own.opaque["contacts"]["raw"] = opaque("x", t1, "mac-a");
    // The own state is not normalised: a tombstone that would remove "old" stays
    // unexamined because the incoming state does not name that id.
    own.tombstones["contacts/old"] = {t2, "mac-a"};
    GlobalState incoming = withContact(contact("new", "New", t3, "mac-b"));
    // This tombstone matches no record on either side, yet it must be carried so that a later copy
    // of that group can still be removed.
    incoming.tombstones["groups/g"] = {t3, "mac-b"};

    const GlobalState merged = Merge::merge(incoming, own);
    EXPECT_EQ(merged.contacts.at("old"), own.contacts.at("old"));
    EXPECT_EQ(merged.contacts.at("new"), incoming.contacts.at("new"));
    EXPECT_EQ(merged.opaque, own.opaque);
    // The two are the unexamined "contacts/old" from the own state and "groups/g" from the
    // incoming one.
    EXPECT_EQ(merged.tombstones.size(), 2u);
    EXPECT_TRUE(merged.tombstones.contains("groups/g"));
}

// An id may be held decoded or undecoded, but the result keeps it in one form only. The same
// contact goes from decoded at t1 to undecoded at t2 and back to decoded at t3, and each step must
// clear the form that lost.
TEST(IncomingMergeTest, IdsMoveBetweenDecodedAndUndecoded) {
    const Stamped<Contact> decoded = contact("c", "Ann", t1, "mac-a");
    GlobalState newerOpaque;
    newerOpaque.opaque["contacts"]["c"] = opaque("future", t2, "mac-b");

    // The undecoded copy wins by its later time, so the typed contact has to leave the map.
    const GlobalState toOpaque = Merge::merge(newerOpaque, withContact(decoded));
    EXPECT_FALSE(toOpaque.contacts.contains("c"));
    EXPECT_EQ(toOpaque.opaque.at("contacts").at("c"), newerOpaque.opaque["contacts"]["c"]);

    // Back: the last undecoded record of the collection goes, and so does the
    // collection's entry.
    const Stamped<Contact> newerDecoded = contact("c", "Ann", t3, "mac-a");
    const GlobalState back = Merge::merge(withContact(newerDecoded), toOpaque);
    EXPECT_EQ(back.contacts.at("c"), newerDecoded);
    EXPECT_FALSE(back.opaque.contains("contacts"));
}

// A collection with no typed map is still merged record by record. "n2" arrives with exactly the
// stamp of the own tombstone, (t2, mac-a), and is therefore refused, while "n1" has no tombstone
// and comes in.
TEST(IncomingMergeTest, UnknownCollectionsComeInUnlessTombstoned) {
    GlobalState own;
    own.tombstones["notes/n2"] = {t2, "mac-a"};
    GlobalState incoming;
    incoming.opaque["notes"]["n1"] = opaque("one", t1, "mac-b");
    incoming.opaque["notes"]["n2"] = opaque("two", t2, "mac-a");

    const GlobalState merged = Merge::merge(incoming, own);
    ASSERT_TRUE(merged.opaque.contains("notes"));
    EXPECT_EQ(merged.opaque.at("notes").size(), 1u);
    EXPECT_TRUE(merged.opaque.at("notes").contains("n1"));
    EXPECT_TRUE(merged.tombstones.contains("notes/n2"));
}

// The collection is the part before the first slash and the id is the whole rest, so
// "contacts/a/b" means id "a/b" and "contacts//x" means id "/x". Keys without a usable collection
// or id must neither remove a record nor disturb the merge.
TEST(IncomingMergeTest, TombstoneKeysSplitAtTheirFirstSlash) {
    GlobalState own;
    own.contacts.insert_or_assign("a/b", contact("a/b", "Slash", t1, "mac-a"));
    own.contacts.insert_or_assign("a", contact("a", "Plain", t1, "mac-a"));
    own.contacts.insert_or_assign("/x", contact("/x", "Lead", t1, "mac-a"));
    GlobalState incoming;
    for (const char* key :
         {"contacts/a/b", "contacts//x", "/contacts/a", "nocollection", "contacts/", "/", ""}) {
        // The tombstones are later than the records at t1, so a record that stays does so because
        // no key names it, not because of its age.
        incoming.tombstones[key] = {t2, "mac-b"};
    }
    const GlobalState merged = Merge::merge(incoming, own);
    EXPECT_FALSE(merged.contacts.contains("a/b")) << "id with a slash";
    EXPECT_FALSE(merged.contacts.contains("/x")) << "id that begins with a slash";
    // "/contacts/a" names contacts and a once its leading slash is skipped, but the
    // tombstone under that key is not the record's, so the record stays.
    EXPECT_TRUE(merged.contacts.contains("a"));
    // Each of the seven keys is carried over, including the malformed ones.
    EXPECT_EQ(merged.tombstones.size(), 7u);
}

// Each side is valid alone, but together they give the thing "t" two open occurrences. "o2" is
// kept for its later stamp, t2 against t1, and "o1" becomes a tombstone.
TEST(IncomingMergeTest, DuplicateOpenOccurrencesAreResolved) {
    GlobalState own;
    own.occurrences.insert_or_assign("o1", openOccurrence("o1", "t", t1, "mac-a"));
    GlobalState incoming;
    incoming.occurrences.insert_or_assign("o2", openOccurrence("o2", "t", t2, "mac-b"));
    const GlobalState merged = Merge::merge(incoming, own);
    EXPECT_FALSE(merged.occurrences.contains("o1"));
    EXPECT_TRUE(merged.occurrences.contains("o2"));
    // The tombstone takes the stamp of the removed record, not that of the winner or of the moment
    // of merging, so the result depends on the inputs alone.
    EXPECT_EQ(merged.tombstones.at("occurrences/o1"), (Tombstone{t1, "mac-a"}));
}

} // namespace
} // namespace norvalle
