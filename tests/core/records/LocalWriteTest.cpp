/*
 * Checks how the stamps of a local edit are settled against what the device knew before. The
 * edited state is compared with the previous one, and a record or tombstone that the write stamped
 * with its own time and device is moved forward if the earlier knowledge would otherwise win.
 * Stamps are ordered by time, then by device id, and a losing write gets the known time plus one
 * millisecond. Values, unknown members and entries the write did not touch stay as they are.
 */
#include "core/records/LocalWrite.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The tests use this pair both as the stamp on edited entries and as the arguments to apply, which
// is how a write's own entries are recognised.
const std::string now = "2025-03-14T09:26:53.123Z";
const std::string own = "mac-m";

// The id is fixed to c1, so contacts built here differ in name and stamp alone.
Stamped<Contact> contact(const std::string& firstName, const std::string& at,
                         const std::string& by) {
    return Stamped<Contact>(Contact{"c1", firstName, {}, {}, {}}, at, by);
}

// A previous state holding what the device knew of contact c1.
GlobalState knowing(const std::optional<Stamped<Contact>>& record,
                    const std::optional<Tombstone>& tombstone) {
    GlobalState previous;
    if (record) {
        previous.contacts.emplace("c1", *record);
    }
    if (tombstone) {
        previous.tombstones.emplace("contacts/c1", *tombstone);
    }
    return previous;
}

// The two optionals describe what was known of c1 before the write, as a record, a tombstone, both
// or neither.
struct RecordCase {
    const char* name;
    std::optional<Stamped<Contact>> previousRecord;
    std::optional<Tombstone> previousTombstone;
    std::string expectedAt; // the write's stamp stays when this is now
};

TEST(LocalWriteTest, RecordStampsMovePastWhatTheDeviceKnew) {
    // A known time of 53.500 beats the write's 53.123, so the write moves to 53.501. At equal
    // times mac-a is below mac-m and changes nothing, while mac-z, or mac-m itself, pushes the
    // write to 53.124. If both a record and a tombstone are known, the later one counts. A known
    // stamp without milliseconds does not move the write, even though its time is later.
    const RecordCase cases[] = {
        {"nothing known", {}, {}, now},
        {"older record", contact("A", "2025-03-14T09:26:53.122Z", "mac-z"), {}, now},
        {"newer record from another device",
         contact("A", "2025-03-14T09:26:53.500Z", "mac-x"),
         {},
         "2025-03-14T09:26:53.501Z"},
        {"same time, smaller device id", contact("A", now, "mac-a"), {}, now},
        {"same time, greater device id",
         contact("A", now, "mac-z"),
         {},
         "2025-03-14T09:26:53.124Z"},
        {"same time, same device (second commit)",
         contact("A", now, own),
         {},
         "2025-03-14T09:26:53.124Z"},
        {"carry across the year",
         contact("A", "2025-12-31T23:59:59.999Z", "mac-x"),
         {},
         "2026-01-01T00:00:00.000Z"},
        {"known stamp without milliseconds",
         contact("A", "2025-03-14T09:26:54Z", "mac-x"),
         {},
         now},
        {"re-created after a newer deletion",
         {},
         Tombstone{"2025-03-15T00:00:00.000Z", "mac-x"},
         "2025-03-15T00:00:00.001Z"},
        {"tombstone newer than the record", contact("A", "2025-03-14T10:00:00.000Z", "mac-x"),
         Tombstone{"2025-03-14T11:00:00.000Z", "mac-x"}, "2025-03-14T11:00:00.001Z"},
    };
    for (const RecordCase& c : cases) {
        GlobalState previous = knowing(c.previousRecord, c.previousTombstone);
        GlobalState edited = previous;
        // Storing the contact again takes its tombstone out of the edited state, so apply can
        // learn of the deletion from the previous state alone.
        edited.tombstones.erase("contacts/c1");
        Stamped<Contact> written = contact("New", now, own);
        // An extra member is attached to show that settling the stamp does not lose it.
        written.unknown = JSONValue(JSONValue::Object{{"x", 1}});
        edited.contacts.insert_or_assign("c1", written);

        GlobalState result = LocalWrite::apply(edited, previous, now, own);
        const Stamped<Contact>& settled = result.contacts.at("c1");
        EXPECT_EQ(settled.updatedAt, c.expectedAt) << c.name;
        EXPECT_EQ(settled.updatedBy, own) << c.name;
        EXPECT_EQ(settled.value, written.value) << c.name;
        EXPECT_EQ(settled.unknown, written.unknown) << c.name;
        EXPECT_EQ(result.tombstones, edited.tombstones) << c.name;
    }
}

TEST(LocalWriteTest, TombstonesMovePastTheRecordTheyRemove) {
    struct Case {
        const char* name;
        std::optional<Stamped<Contact>> previousRecord;
        std::optional<Tombstone> previousTombstone;
        std::string expectedAt;
    };
    // A deletion follows the same rule as a record: it must be later than the record it removes
    // and than any earlier tombstone, or the removed contact would win again.
    const Case cases[] = {
        {"newer record",
         contact("A", "2025-03-14T12:00:00.000Z", "mac-x"),
         {},
         "2025-03-14T12:00:00.001Z"},
        {"older record", contact("A", "2025-03-14T08:00:00.000Z", "mac-x"), {}, now},
        {"nothing known", {}, {}, now},
        {"newer earlier tombstone",
         {},
         Tombstone{"2025-03-14T12:00:00.000Z", "mac-x"},
         "2025-03-14T12:00:00.001Z"},
    };
    for (const Case& c : cases) {
        GlobalState previous = knowing(c.previousRecord, c.previousTombstone);
        GlobalState edited = previous;
        edited.contacts.erase("c1");
        edited.tombstones.insert_or_assign("contacts/c1", Tombstone{now, own});
        GlobalState result = LocalWrite::apply(edited, previous, now, own);
        // The comparison covers the device too: a moved tombstone still carries the writing
        // device's id.
        EXPECT_EQ(result.tombstones.at("contacts/c1"), (Tombstone{c.expectedAt, own})) << c.name;
    }
}

TEST(LocalWriteTest, LeavesAloneWhatTheWriteDidNotTouch) {
    GlobalState previous;
    previous.contacts.emplace("c1", contact("A", now, own)); // first commit, same millisecond
    previous.groups.emplace("g1", Stamped<ContactGroup>(ContactGroup{"g1", {}, 0},
                                                        "2030-01-01T00:00:00.000Z", "mac-x"));
    previous.tombstones.emplace("groupMembers/g1.c1", Tombstone{"2030-01-01T00:00:00.000Z", "x"});
    previous.tombstones.emplace("contacts/c7", Tombstone{now, own});
    previous.opaque["future"]["f"] = OpaqueRecord{JSONValue::object(), "z", "z"};

    // Contact c1 and tombstone c7 carry exactly the write's stamp, yet nothing moves, because they
    // do not differ from the previous state.
    EXPECT_EQ(LocalWrite::apply(previous, previous, now, own), previous);

    GlobalState edited = previous;
    // A group stored under an older foreign stamp and an unknown collection's
    // tombstone keep their stamps; so does the unchanged record of the first commit.
    edited.groups.insert_or_assign(
        "g2", Stamped<ContactGroup>(ContactGroup{"g2", {}, 0}, "2020-01-01T00:00:00.000Z", "q"));
    // This has the write's stamp and is new, but its collection is not a known one, so there is
    // nothing to settle it against.
    edited.tombstones.emplace("future/f2", Tombstone{now, own});
    // The removed group was stamped in 2030, so its tombstone must end one millisecond after that
    // and not at the write's time.
    edited.tombstones.emplace("groups/g1", Tombstone{now, own});
    edited.groups.erase("g1");
    GlobalState result = LocalWrite::apply(edited, previous, now, own);
    EXPECT_EQ(result.contacts, edited.contacts);
    EXPECT_EQ(result.groups, edited.groups);
    EXPECT_EQ(result.opaque, edited.opaque);
    EXPECT_EQ(result.tombstones.at("future/f2"), (Tombstone{now, own}));
    EXPECT_EQ(result.tombstones.at("contacts/c7"), (Tombstone{now, own}));
    // Settled with the groups only: the group members' newer tombstone does not count.
    EXPECT_EQ(result.tombstones.at("groups/g1"), (Tombstone{"2030-01-01T00:00:00.001Z", own}));
}

TEST(LocalWriteTest, SettlesEveryCollection) {
    // The same rule is tried on other value types: a plain string, an event and an anchor, the
    // first two replaced and the last one deleted. The known stamps all lie in 2026, after the
    // write, so each result must be the known time plus one millisecond.
    GlobalState previous;
    const std::string later = "2026-01-01T00:00:00.000Z";
    const std::string bumped = "2026-01-01T00:00:00.001Z";
    previous.settings.emplace("k", Stamped<std::string>("old", later, "mac-x"));
    previous.events.emplace("e", Stamped<Event>(Event{}, later, "mac-x"));
    previous.anchors.emplace("t.a", Stamped<AnchorRecord>(AnchorRecord{"t", "a", {}}, later, "x"));
    GlobalState edited = previous;
    edited.settings.insert_or_assign("k", Stamped<std::string>("new", now, own));
    Event changed;
    // The title makes the new event differ from the stored one in its value as well as in its
    // stamp.
    changed.title = "T";
    edited.events.insert_or_assign("e", Stamped<Event>(changed, now, own));
    edited.anchors.erase("t.a");
    // The key joins the collection name and the record's key with a slash, which is how a
    // tombstone finds the record it removes.
    edited.tombstones.emplace("anchors/t.a", Tombstone{now, own});
    GlobalState result = LocalWrite::apply(edited, previous, now, own);
    EXPECT_EQ(result.settings.at("k").updatedAt, bumped);
    EXPECT_EQ(result.events.at("e").updatedAt, bumped);
    EXPECT_EQ(result.tombstones.at("anchors/t.a").deletedAt, bumped);
}

} // namespace
} // namespace norvalle
