/*
 * Passes contacts, groups, memberships and notify modes between JSON text and C++ values and
 * checks both directions. Text goes through JSONValue::parse and decoded; the way back is compared
 * as canonicalText, where members stand in alphabetical order whatever the order of the input. An
 * optional member that holds nothing is left out of the written text, while a defaulted sort order
 * is written. A missing required member or one of the wrong type must throw JSONDecodingError.
 */
#include "core/records/Contact.hpp"
#include "core/records/ContactGroup.hpp"
#include "core/records/GroupMember.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::NotifyMode;

template <class T> T read(const char* text) {
    return JSONValue::parse(text).decoded<T>();
}

TEST(ContactTest, ReadsAndWritesItsMembers) {
    auto contact = read<Contact>(R"({"id":"c1","firstName":"Ann"})");
    EXPECT_EQ(contact, (Contact{"c1", "Ann", {}, {}, {}}));
    EXPECT_EQ(JSONValue::encoding(contact).canonicalText(), R"({"firstName":"Ann","id":"c1"})");

    auto full = read<Contact>(
        R"({"id":"c1","firstName":"Ann","lastName":null,"location":"Lyon","notifyMode":"digest"})");
    // The null lastName reads as an empty optional, the same as if the member were absent, so it
    // is also gone from the text written below.
    EXPECT_EQ(full, (Contact{"c1", "Ann", {}, "Lyon", NotifyMode::digest}));
    EXPECT_EQ(JSONValue::encoding(full).canonicalText(),
              R"({"firstName":"Ann","id":"c1","location":"Lyon","notifyMode":"digest"})");
}

TEST(ContactTest, RefusesMalformedRecords) {
    // In turn: a mode text that names no mode, a mode that is a number, a missing firstName, and a
    // number as id. A bad optional member thus fails the whole record instead of reading as empty.
    const char* failing[] = {
        R"({"id":"c1","firstName":"Ann","notifyMode":"weekly"})",
        R"({"id":"c1","firstName":"Ann","notifyMode":1})",
        R"({"id":"c1"})",
        R"({"id":1,"firstName":"Ann"})",
    };
    for (const char* text : failing) {
        EXPECT_THROW(read<Contact>(text), JSONDecodingError) << text;
    }
}

TEST(ContactTest, EqualityAndHashFollowTextEquality) {
    Contact composed{"c1", "\u00c9mile", {}, {}, {}};
    // U+00C9 and E followed by U+0301 are different bytes but canonically equivalent text. Since
    // the contacts compare equal, their hashes must match too, or an unordered container could
    // hold both.
    Contact decomposed{"c1", "E\u0301mile", {}, {}, {}};
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<Contact>{}(composed), std::hash<Contact>{}(decomposed));
    // An empty text is a value: a location of "" differs from no location.
    Contact emptyLocation = composed;
    emptyLocation.location = "";
    EXPECT_NE(composed, emptyLocation);
    Contact withMode = composed;
    withMode.notifyMode = NotifyMode::off;
    EXPECT_NE(composed, withMode);
}

TEST(ContactGroupTest, SortOrderDefaultsToZero) {
    auto group = read<ContactGroup>(R"({"id":"g1"})");
    EXPECT_EQ(group, (ContactGroup{"g1", {}, 0}));
    EXPECT_EQ(JSONValue::encoding(group).canonicalText(), R"({"id":"g1","sortOrder":0})");
    // Null counts as absent and gives 0, but 1.5 throws instead of being rounded.
    EXPECT_EQ(read<ContactGroup>(R"({"id":"g1","name":"Fam","sortOrder":null})").sortOrder, 0);
    EXPECT_THROW(read<ContactGroup>(R"({"id":"g1","sortOrder":1.5})"), JSONDecodingError);
    EXPECT_EQ(ContactGroup::builtInIds[0], "family");
    EXPECT_EQ(ContactGroup::builtInIds[1], "work");
}

TEST(GroupMemberTest, ReadsAndKeys) {
    EXPECT_EQ(read<GroupMember>(R"({"groupId":"g","contactId":"c"})"), (GroupMember{"g", "c"}));
    EXPECT_THROW(read<GroupMember>(R"({"groupId":"g"})"), JSONDecodingError);
    EXPECT_EQ(GroupMember::key("work", "contact-ann"), "work.contact-ann");
}

TEST(NotifyModeTest, RawTexts) {
    for (NotifyMode mode : {NotifyMode::individual, NotifyMode::digest, NotifyMode::off}) {
        JSONValue json = JSONValue::encoding(mode);
        EXPECT_EQ(json.decoded<NotifyMode>(), mode);
    }
    EXPECT_EQ(JSONValue::encoding(NotifyMode::individual).asString(), "individual");
    // Mode texts match exactly, so a capital letter is enough to be refused.
    EXPECT_THROW(JSONValue("Off").decoded<NotifyMode>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
