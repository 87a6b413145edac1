/*
 * Checks the move from trackers that name a person in free text to trackers that link to a
 * contact. The name is turned into a stable contact id, so different spellings of it meet in one
 * contact, which is also made a member of the family group. The tracker then gets the link and
 * loses the text. Running the migration on its own result must change nothing.
 */
#include "core/records/Contacts.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(LegacyContactIdTest, SlugsAndHexForms) {
    // Accents are removed, runs of other characters become one dash, and dashes at the ends are
    // cut. If nothing is left, the id is the hex of the lower-cased name's UTF-8 bytes: ß becomes
    // c39f. Beside usable letters, as in the last case, ß is just dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"  Anne-Marie O'Neil ", "contact-anne-marie-o-neil"},
        {"\u00c9mile", "contact-emile"},
        {" emile ", "contact-emile"},
        {"Zo\u00eb 2", "contact-zoe-2"},
        {"--Ann--", "contact-ann"},
        {"\u674e\u96f7", "contact-e69d8ee99bb7"},
        {"\u00df", "contact-c39f"},
        // Full case mapping with the final sigma: "ΑΣ" lowers to "ας".
        {"\u0391\u03a3", "contact-ceb1cf82"},
        {"\u00c5ngstr\u00f6m \u00df\u00e9", "contact-angstrom-e"},
    };
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(Contacts::legacyContactId(name), id) << name;
    }
}

// Builds a stamped tracker with the fields the migration looks at, leaving the others at their
// defaults.
Stamped<Tracker> thing(const std::string& id, std::optional<std::string> forWhom, std::string at,
                       std::string by = "mac-a") {
    Tracker tracker;
    tracker.id = id;
    tracker.forWhom = std::move(forWhom);
    return Stamped<Tracker>(tracker, std::move(at), std::move(by));
}

TEST(LegacyMigrationTest, MigratesNamesIntoFamilyContacts) {
    GlobalState state;
    // Both names lead to contact-ann. The January stamp of t2 is older than the February one of
    // t1, so the contact takes its spelling, trimmed to Ann, and its stamps from t2.
    state.trackers.emplace("t1", thing("t1", "ann", "2025-02-01T00:00:00.000Z"));
    state.trackers.emplace("t2", thing("t2", " Ann", "2025-01-01T00:00:00.000Z"));
    state.trackers.emplace("t3", thing("t3", "  ", "2025-01-01T00:00:00.000Z"));
    Stamped<Tracker> linked = thing("t4", "Bo", "2025-01-01T00:00:00.000Z");
    // A tracker that already has a contact is left exactly as it was, and its name text does not
    // count as needing migration.
    linked.value.contactId = "c-bo";
    state.trackers.emplace("t4", linked);
    state.trackers.at("t1").unknown = JSONValue(JSONValue::Object{{"x", true}});
    ASSERT_TRUE(Contacts::needsMigration(state));

    GlobalState migrated = Contacts::migrateLegacyPeople(state);
    ASSERT_EQ(migrated.contacts.size(), 1u);
    const auto& ann = migrated.contacts.at("contact-ann");
    EXPECT_EQ(ann, Stamped<Contact>(Contact{"contact-ann", "Ann", {}, {}, {}},
                                    "2025-01-01T00:00:00.000Z", "mac-a"));
    EXPECT_EQ(migrated.groupMembers.at("family.contact-ann").value,
              (GroupMember{"family", "contact-ann"}));
    for (const char* id : {"t1", "t2"}) {
        EXPECT_EQ(migrated.trackers.at(id).value.contactId, "contact-ann");
        EXPECT_FALSE(migrated.trackers.at(id).value.forWhom.has_value());
        // The tracker keeps its old stamp although its value has changed.
        EXPECT_EQ(migrated.trackers.at(id).updatedAt, state.trackers.at(id).updatedAt);
    }
    EXPECT_EQ(migrated.trackers.at("t1").unknown, state.trackers.at("t1").unknown);
    // A name of blanks alone is cleared without creating a contact.
    EXPECT_FALSE(migrated.trackers.at("t3").value.forWhom.has_value());
    EXPECT_FALSE(migrated.trackers.at("t3").value.contactId.has_value());
    EXPECT_EQ(migrated.trackers.at("t4"), linked);

    EXPECT_FALSE(Contacts::needsMigration(migrated));
    EXPECT_EQ(Contacts::migrateLegacyPeople(migrated), migrated);
}

TEST(LegacyMigrationTest, EqualTimesPreferTheSmallerDeviceAndExistingRecordsWin) {
    GlobalState state;
    // The times are equal, so the smaller device id decides: mac-a comes before mac-b, which makes
    // the first name ANN.
    state.trackers.emplace("t1", thing("t1", "ann", "2025-01-01T00:00:00.000Z", "mac-b"));
    state.trackers.emplace("t2", thing("t2", "ANN", "2025-01-01T00:00:00.000Z", "mac-a"));
    GlobalState migrated = Contacts::migrateLegacyPeople(state);
    EXPECT_EQ(migrated.contacts.at("contact-ann").value.firstName, "ANN");

    Stamped<Contact> existing(Contact{"contact-ann", "Annie", "Lee", {}, {}}, "z", "z");
    state.contacts.emplace("contact-ann", existing);
    state.tombstones.emplace("groupMembers/family.contact-ann", Tombstone{"z", "z"});
    // This runs on the unmigrated state again, now with a contact under the same id. That contact
    // stays as it is, and only the missing membership is added.
    migrated = Contacts::migrateLegacyPeople(state);
    EXPECT_EQ(migrated.contacts.at("contact-ann"), existing);
    // Tombstones are not consulted: the membership comes back.
    EXPECT_EQ(migrated.groupMembers.count("family.contact-ann"), 1u);
}

} // namespace
} // namespace norvalle
