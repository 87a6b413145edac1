/*
 * Pins down the order that decides which of two copies of a record wins a merge, where precedes(x,
 * y) is true when y wins. Times are compared first, then devices, and if both are equal the
 * canonical bytes of the whole record. Because a typed copy and an opaque one are both reduced to
 * those bytes, the order does not depend on whether a record could be decoded.
 */
#include "MergeFixtures.hpp"
#include "core/merge/Copy.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;
using SettingCopy = Merge::Copy<std::string>;

TEST(CopyOrderTest, StampsFirstThenCanonicalBytes) {
    const Stamped<std::string> early = setting("z", t1, "mac-z");
    const Stamped<std::string> late = setting("a", t2, "mac-a");
    const Stamped<std::string> lateGreaterDevice = setting("a", t2, "mac-b");
    const Stamped<std::string> valueA = setting("a", t2, "mac-b");
    const Stamped<std::string> valueB = setting("b", t2, "mac-b");
    const Stamped<std::string> valueAB = setting("ab", t2, "mac-b");
    // The rows refer to the records declared above and do not copy them, so those locals must
    // outlive the table.
    struct Case {
        const char* name;
        const Stamped<std::string>& x;
        const Stamped<std::string>& y;
        bool precedes;
    } cases[] = {
        {"a later time wins whatever the device", early, late, true},
        {"an earlier time loses", late, early, false},
        {"equal times: the greater device wins", late, lateGreaterDevice, true},
        {"equal stamps: the greater value bytes win", valueA, valueB, true},
        {"b stays above a", valueB, valueA, false},
        {"the closing quote of a sorts before any letter", valueA, valueAB, true},
        {"identical copies precede neither way", valueA, valueA, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingCopy::precedes(SettingCopy::typed(c.x), SettingCopy::typed(c.y)),
                  c.precedes)
            << c.name;
    }
}

TEST(CopyOrderTest, TypedAndOpaqueCopiesAreDecidedByTheirBytesAlone) {
    const Stamped<std::string> typed = setting("m", t1, "mac-a");
    const OpaqueRecord same = opaque("m", t1, "mac-a");
    const OpaqueRecord greater = opaque("n", t1, "mac-a");
    const OpaqueRecord smaller = opaque("a", t1, "mac-a");
    const OpaqueRecord number = opaque(JSONValue(3), t1, "mac-a"); // a digit sorts above a quote

    EXPECT_EQ(SettingCopy::typed(typed).canonicalBytes(),
              R"({"updatedAt":"2025-01-01T10:00:00.001Z","updatedBy":"mac-a","value":"m"})");
    EXPECT_EQ(SettingCopy::typed(typed).canonicalBytes(),
              SettingCopy::opaque(same).canonicalBytes());
    // With equal bytes neither copy precedes the other, so being typed gives no advantage over
    // being opaque.
    EXPECT_FALSE(SettingCopy::precedes(SettingCopy::typed(typed), SettingCopy::opaque(same)));
    EXPECT_FALSE(SettingCopy::precedes(SettingCopy::opaque(same), SettingCopy::typed(typed)));
    EXPECT_TRUE(SettingCopy::precedes(SettingCopy::typed(typed), SettingCopy::opaque(greater)));
    EXPECT_TRUE(SettingCopy::precedes(SettingCopy::opaque(smaller), SettingCopy::typed(typed)));
    // The value 3 starts with byte 0x33 and the value "m" with its quote, 0x22, so the number
    // wins.
    EXPECT_TRUE(SettingCopy::precedes(SettingCopy::typed(typed), SettingCopy::opaque(number)));
}

TEST(CopyOrderTest, UnknownMembersTakePartInTheBytes) {
    Stamped<Contact> plain = contact("c", "Ann", t1, "mac-a");
    Stamped<Contact> extended = plain;
    // The key zeta sorts after value, so the two texts agree up to the end of the value object.
    // There the plain one closes with 0x7D and the extended one goes on with 0x2C, which makes the
    // copy with the additional member lose.
    extended.unknown = JSONValue(JSONValue::Object{{"zeta", JSONValue(true)}});
    using ContactCopy = Merge::Copy<Contact>;
    // '}' after "value":{...} sorts above ',' before "zeta".
    EXPECT_TRUE(ContactCopy::precedes(ContactCopy::typed(extended), ContactCopy::typed(plain)));
    EXPECT_NE(ContactCopy::typed(extended).canonicalBytes().find("\"zeta\":true"),
              std::string::npos);
}

} // namespace
} // namespace norvalle
