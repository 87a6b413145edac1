/*
 * Checks contacts, groups, the memberships between them and the things that belong to them. Tests
 * seed records with the fixture's store helpers, or with the model's own save calls where the save
 * is being tested, then read back the lists, the raw state and the tombstones. A membership is a
 * record of its own, keyed by group and contact as in "family.c-1", so saving or deleting either
 * side has to look after it too. Each fixture test calls start() before it uses the model.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/OperationsFixture.hpp"

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PeopleTest : public OperationsFixture {};

// Family and work are listed without any record of their own. Deleting one has to be remembered,
// or it would be listed again at once; saving a record under the same id lifts the deletion and
// brings its own name.
TEST_F(PeopleTest, TheBuiltInGroupsLeadUntilDeletedAndComeBackWithARecord) {
    start();
    EXPECT_THAT(ids(model->groups()), ElementsAre("family", "work"));
    // Asking with no id is allowed and gives no group, so an optional id can be passed on
    // unchecked.
    EXPECT_EQ(model->group(std::nullopt), std::nullopt);

    model->deleteGroup("work");
    EXPECT_THAT(ids(model->groups()), ElementsAre("family"));
    EXPECT_EQ(model->group("work"), std::nullopt);

    model->saveGroup(ContactGroup{"work", "Office", 1}, {});
    EXPECT_THAT(ids(model->groups()), ElementsAre("family", "work"));
    EXPECT_EQ(model->group("work")->name, "Office");
}

TEST_F(PeopleTest, ContactsSortByLowerCasedNameAndGroupsListOnlyExistingMembers) {
    start();
    // In plain byte order a capital B sorts before a small b, which would give c-a, c-c, c-b.
    // Lower-cased, bob without a last name comes before bob Abel, so c-b precedes c-c.
    storeContact(person("c-b", "bob"));
    storeContact(person("c-a", "Alice", "Zed"));
    storeContact(person("c-c", "Bob", "Abel"));
    storeMember("family", "c-a");
    // No contact c-gone is stored. The membership record stays in the state, but the group's list
    // has to skip it.
    storeMember("family", "c-gone");
    EXPECT_THAT(ids(model->contacts()), ElementsAre("c-a", "c-b", "c-c"))
        << "names differing in capitals sort next to each other";
    EXPECT_THAT(ids(model->contactsInGroup("family")), ElementsAre("c-a"));
    EXPECT_EQ(model->groupIds("c-a"), (std::set<std::string>{"family"}));
    EXPECT_EQ(model->contact("c-b")->firstName, "bob");
    EXPECT_EQ(model->contact("c-x"), std::nullopt);
}

TEST_F(PeopleTest, TheSearchFindsContactsByNameOrPlaceAndGroupsByNameOrMembers) {
    start();
    storeContact(person("c-1", "Anna", "Martin", "Lyon"));
    storeContact(person("c-2", "Paul", "Durand", "Paris"));
    storeMember("family", "c-1");
    // A blank query, with or without spaces, keeps everything. "mart" finds family through its
    // member Anna Martin, while "lyon" finds Anna but not her group: members count for a group by
    // name, not by place.
    struct Case {
        const char* query;
        std::vector<std::string> contacts;
        std::vector<std::string> groups;
    } cases[] = {
        {"", {"c-1", "c-2"}, {"family", "work"}},
        {"  ", {"c-1", "c-2"}, {"family", "work"}},
        {"lyon", {"c-1"}, {}},
        {"mart", {"c-1"}, {"family"}},
        {"wor", {}, {"work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        model->session().setSearch(c.query);
        EXPECT_EQ(ids(model->contactsMatchingSearch()), c.contacts);
        EXPECT_EQ(ids(model->groupsMatchingSearch()), c.groups);
    }
}

TEST_F(PeopleTest, SavingAContactTrimsItAndSetsItsMembershipInEveryShownGroup) {
    start();
    model->saveGroup(ContactGroup{"g-club", "Club", 5}, {});
    model->saveContact(person("c-1", "  Anna ", "   ", " Lyon\n"), {"work", "g-club"});
    const Contact stored = *model->contact("c-1");
    EXPECT_EQ(stored.firstName, "Anna");
    EXPECT_EQ(stored.lastName, std::nullopt);
    EXPECT_EQ(stored.location, "Lyon");
    EXPECT_EQ(model->groupIds("c-1"), (std::set<std::string>{"work", "g-club"}))
        << "a built-in group without a record takes its member too";

    // The set passed is the whole membership, not an addition. An empty one therefore takes the
    // contact out of both groups, and each removal leaves its own tombstone.
    model->saveContact(person("c-1", "Anna", std::nullopt, "Lyon"), {});
    EXPECT_THAT(model->groupIds("c-1"), IsEmpty());
    EXPECT_TRUE(hasTombstone("groupMembers/work.c-1"));
    EXPECT_TRUE(hasTombstone("groupMembers/g-club.c-1"));
    EXPECT_FALSE(hasTombstone("groupMembers/family.c-1")) << "never a member, nothing to remove";

    model->saveContact(person("c-1", "Anna", std::nullopt, "Lyon"), {});
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(model->groupIds("c-1"), (std::set<std::string>{"work", "g-club"}))
        << "the unchanged save made no undo step: undo took back the one before";
}

TEST_F(PeopleTest, SavingAGroupSetsTheMembershipOfEveryStoredContact) {
    start();
    storeContact(person("c-1", "Anna"));
    storeContact(person("c-2", "Paul"));
    model->saveGroup(ContactGroup{"g-1", " Club ", 3}, {"c-1", "c-2"});
    EXPECT_EQ(model->group("g-1")->name, "Club");
    EXPECT_THAT(ids(model->contactsInGroup("g-1")), ElementsAre("c-1", "c-2"));
    // The member list replaces the earlier one as a whole, so both contacts leave while the group
    // stays.
    model->saveGroup(ContactGroup{"g-1", "Club", 3}, {});
    EXPECT_THAT(model->contactsInGroup("g-1"), IsEmpty());
}

TEST_F(PeopleTest, DeletingAContactOrGroupTakesItsThingsAndOneUndoBringsAllBack) {
    start();
    storeContact(person("c-1", "Anna"));
    storeMember("family", "c-1");
    // The four things cover each kind of tie: contact only, group only, and both. Deleting c-1
    // takes t-anna and t-both; deleting g-club takes t-both and t-club.
    storeThing(monthly("t-anna", "Anna's dentist", "c-1"));
    storeThing(monthly("t-family", "Family trip", std::nullopt, "family"));
    storeThing(monthly("t-both", "Anna at the club", "c-1", "g-club"));
    storeThing(monthly("t-club", "Club fee", std::nullopt, "g-club"));
    // A copy, because the delete changes the live state; its count of things is compared after the
    // undo.
    const GlobalState before = model->state();

    model->deleteContact("c-1");
    EXPECT_EQ(model->contact("c-1"), std::nullopt);
    EXPECT_THAT(thingIds(model->entries(Recipient::group("family"))), ElementsAre("t-family"))
        << "a thing for the contact's group stays";
    EXPECT_FALSE(model->state().trackers.contains("t-anna"));
    EXPECT_FALSE(model->state().trackers.contains("t-both"));
    EXPECT_TRUE(hasTombstone("groupMembers/family.c-1"));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(model->state().trackers.size(), before.trackers.size());
    EXPECT_TRUE(model->contact("c-1"));
    EXPECT_EQ(model->groupIds("c-1"), std::set<std::string>{"family"});

    // No g-club record was stored here, only things that name it. The delete still takes those
    // things and leaves a tombstone for the group.
    model->deleteGroup("g-club");
    EXPECT_FALSE(model->state().trackers.contains("t-both")) << "its group goes, contact or not";
    EXPECT_FALSE(model->state().trackers.contains("t-club"));
    EXPECT_TRUE(model->state().trackers.contains("t-anna"));
    EXPECT_TRUE(hasTombstone("groups/g-club"));
}

TEST_F(PeopleTest, EntriesForARecipientFollowTheThingsPerson) {
    start();
    storeThing(monthly("t-me", "Mine"));
    storeThing(monthly("t-c", "Contact's", "c-1"));
    storeThing(monthly("t-g", "Group's", std::nullopt, "g-1"));
    // With both ids set, the contact decides: this thing is one of the two listed for c-1 and is
    // missing from the list for g-1.
    storeThing(monthly("t-cg", "Both", "c-1", "g-1"));
    EXPECT_THAT(thingIds(model->entries(Recipient::user())), ElementsAre("t-me"));
    EXPECT_THAT(thingIds(model->entries(Recipient::group("g-1"))), ElementsAre("t-g"));
    EXPECT_EQ(model->entries(Recipient::contact("c-1")).size(), 2u);
}

TEST_F(PeopleTest, SavingTheTypesWritesOnlyWhatChanged) {
    start();
    const Category garden{"garden", "Garden", "green", 1};
    // The second argument names the types to remove. An id that has no record is passed over and
    // leaves no tombstone.
    model->saveCategories({garden}, {"never-stored"});
    const auto stamp = model->state().categories.at("garden").updatedAt;
    EXPECT_FALSE(hasTombstone("categories/never-stored"));

    // Without this step a needless rewrite could carry the same stamp and go unnoticed below.
    clock.advance(std::chrono::seconds(5));
    model->saveCategories({garden}, {});
    EXPECT_EQ(model->state().categories.at("garden").updatedAt, stamp) << "equal: left alone";

    model->saveCategories({}, {"garden"});
    EXPECT_FALSE(model->state().categories.contains("garden"));
    EXPECT_TRUE(hasTombstone("categories/garden"));
}

TEST_F(PeopleTest, TheShareNameIsStoredTrimmedAndOnlyWhenItChanges) {
    start();
    model->setShareName("  Anna \n");
    EXPECT_EQ(model->shareName(), "Anna");
    const int changes = syncChanges.changes;
    // Trimmed, this equals the stored name, and the blank name after it trims to nothing. Neither
    // is committed, so a blank name does not clear the old one.
    model->setShareName(" Anna ");
    model->setShareName("   ");
    EXPECT_EQ(syncChanges.changes, changes) << "nothing committed";
    EXPECT_FALSE(undo.canUndo()) << "the share name is no undo step";
}

// A new contact's identity includes the name it starts with, so two new sheets with different
// names differ. A new group carries no name and is plain "new"; an edit uses the bare id.
TEST(PeopleSheets, IdentitiesTellSheetsApart) {
    EXPECT_EQ(ContactSheet{ContactSheet::New{}}.identity(), "new-");
    EXPECT_EQ(ContactSheet{ContactSheet::New{"Anna"}}.identity(), "new-Anna");
    EXPECT_EQ(ContactSheet{ContactSheet::Edit{"c-1"}}.identity(), "c-1");
    EXPECT_EQ(GroupSheet{GroupSheet::New{}}.identity(), "new");
    EXPECT_EQ(GroupSheet{GroupSheet::Edit{"g-1"}}.identity(), "g-1");
}

} // namespace
} // namespace norvalle
