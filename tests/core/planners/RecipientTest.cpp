/*
 * Checks who a thing is for and how groups and their members are listed. A recipient is the user,
 * a contact or a group, has a short text form, and is derived from the ids on a tracker. The
 * profile tests then cover merging stored groups with the built-in ones and looking up memberships
 * in both directions.
 */
#include "core/planners/Recipient.hpp"

#include "core/planners/Profiles.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The kind is read from a prefix ending in a dot. Other text, such as "group:x" or an empty
// string, falls back to the user instead of failing, while "contact." stays a contact with an
// empty id.
TEST(Recipient, TextForms) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, Recipient>>{
             {"contact.c1", Recipient::contact("c1")},
             {"contact.", Recipient::contact("")},
             {"group.family", Recipient::group("family")},
             {"user", Recipient::user()},
             {"group:x", Recipient::user()},
             {"", Recipient::user()},
         }) {
        EXPECT_EQ(JSONValue(text).decoded<Recipient>(), expected) << text;
    }
    EXPECT_EQ(JSONValue::encoding(Recipient::group("g")), JSONValue("group.g"));
    EXPECT_EQ(JSONValue::encoding(Recipient::user()), JSONValue("user"));
    // Equal recipients must hash alike, however they were made, or lookups in hashed containers
    // would miss them.
    EXPECT_EQ(std::hash<Recipient>{}(Recipient::contact("a")),
              std::hash<Recipient>{}(Recipient::parse("contact.a")));
    EXPECT_NE(Recipient::contact("a"), Recipient::group("a"));
}

// The same tracker gains ids step by step, so the last step has both set and shows that the
// contact goes before the group.
TEST(Recipient, OfAThing) {
    Tracker tracker = onceTask();
    EXPECT_EQ(recipient(tracker), Recipient::user());
    EXPECT_EQ(profileId(tracker), "me");
    tracker.groupId = "g";
    EXPECT_EQ(recipient(tracker), Recipient::group("g"));
    EXPECT_EQ(profileId(tracker), "g");
    tracker.contactId = "c";
    EXPECT_EQ(recipient(tracker), Recipient::contact("c"));
    EXPECT_EQ(profileId(tracker), "c");
}

std::vector<std::string> idsAndNames(const std::vector<ContactGroup>& groups) {
    std::vector<std::string> found;
    for (const ContactGroup& group : groups) {
        found.push_back(group.id + "/" + group.name.value_or("-") + "/" +
                        std::to_string(group.sortOrder));
    }
    return found;
}

// Family and work are listed without being stored, unless the second argument names them; a stored
// row brings them back even then. They come first whatever their sort order, here 7 and 3. The
// rest follow by sort order, then by name ignoring case, so apple precedes Zoo at 0. Of two rows
// with the same id, the first counts.
TEST(Profiles, GroupList) {
    EXPECT_EQ(idsAndNames(Profiles::groups({}, {})),
              (std::vector<std::string>{"family/-/0", "work/-/1"}));
    EXPECT_EQ(idsAndNames(Profiles::groups({}, {"work"})),
              (std::vector<std::string>{"family/-/0"}));
    const std::vector<ContactGroup> stored = {
        {"z", "Zoo", 0},    {"b", "Bees", 1},        {"family", "Relatives", 7}, {"a", "apple", 0},
        {"work", "Job", 3}, {"family", "Second", 0}, {"x1", "Same", 2},          {"x2", "same", 2},
    };
    EXPECT_EQ(idsAndNames(Profiles::groups(stored, {"work", "family"})),
              (std::vector<std::string>{"family/Relatives/7", "work/Job/3", "a/apple/0", "z/Zoo/0",
                                        "b/Bees/1", "x1/Same/2", "x2/same/2"}));
}

// The last argument holds the ids that still exist: rows naming "gone" or "ghost" are dropped, and
// a repeated row counts once.
TEST(Profiles, Memberships) {
    const std::vector<GroupMember> memberships = {{"family", "c1"}, {"work", "c1"},
                                                  {"gone", "c1"},   {"family", "c1"},
                                                  {"family", "c2"}, {"family", "ghost"}};
    EXPECT_EQ(Profiles::groupsOfContact("c1", memberships, {"family", "work"}),
              (std::set<std::string>{"family", "work"}));
    EXPECT_EQ(Profiles::contactsOfGroup("family", memberships, {"c1", "c2"}),
              (std::set<std::string>{"c1", "c2"}));
    EXPECT_TRUE(Profiles::groupsOfContact("c3", memberships, {"family"}).empty());
}

} // namespace
} // namespace norvalle
