/*
 * Checks when two account addresses count as the same and when a book belongs to another account.
 * Addresses match regardless of case, surrounding whitespace and the way accents are encoded.
 */
#include "core/cloud/BookOwner.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(BookOwnerTest, SameAccountIgnoresSurroundingSpaceAndCase) {
    // Case folding reaches beyond ASCII, as the accented capital shows. Whitespace inside an
    // address and a trailing dot still count as differences.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {" Ana.Martin@Example.ORG\n", "ana.martin@example.org", true},
        {"\u00c9lise@example.org", "\u00e9lise@example.org", true},
        {"e\u0301lise@example.org", "\u00e9lise@example.org", true}, // canonically equal
        {"ana.martin@example.org", "ana.martin@example.com", false},
        {"ana martin@example.org", "anamartin@example.org", false},
        {"ana.martin@example.org", "ana.martin@example.org.", false},
    };
    for (const auto& [a, b, same] : cases) {
        EXPECT_EQ(BookOwner::sameAccount(a, b), same) << a << " / " << b;
    }
}

TEST(BookOwnerTest, OtherAccountOnlyWhenTheBookHoldsSomething) {
    GlobalState empty;
    // Recorded deletions count as content, so a book that holds nothing but a tombstone can still
    // belong to another account.
    GlobalState tombstonesOnly;
    tombstonesOnly.tombstones.emplace(Tombstone::key("contacts", "c1"),
                                      Tombstone{"2024-05-01T10:00:00.000Z", "mac-a"});
    GlobalState withSetting;
    withSetting.settings.insert_or_assign(
        "lang", Stamped<std::string>("fr", "2024-05-01T10:00:00.000Z", "mac-a"));

    const std::optional<std::string> ana = "ana@example.org";
    // Without a recorded owner the answer is false, whatever the book holds.
    EXPECT_FALSE(BookOwner::isOtherAccount(std::nullopt, "bob@example.org", withSetting));
    EXPECT_FALSE(BookOwner::isOtherAccount(ana, "bob@example.org", empty));
    EXPECT_FALSE(BookOwner::isOtherAccount(ana, " ANA@example.org", withSetting));
    EXPECT_TRUE(BookOwner::isOtherAccount(ana, "bob@example.org", withSetting));
    EXPECT_TRUE(BookOwner::isOtherAccount(ana, "bob@example.org", tombstonesOnly));
}

} // namespace
} // namespace norvalle
