/*
 * Checks how a contact's display name is put together from its two parts, and which built-in name
 * a group id gets.
 */
#include "app/presentation/ContactNames.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

Contact person(std::string first, std::optional<std::string> last) {
    return Contact{"c-1", std::move(first), std::move(last), std::nullopt, std::nullopt};
}

// A missing family name and an empty one give the same result. The joining space appears when both
// parts have text, so "Martin" alone has no space before it.
TEST(ContactNames, AContactIsNamedByGivenThenFamilyNameWhicheverItHas) {
    EXPECT_EQ(contactDisplayName(person("Anna", std::nullopt)), "Anna");
    EXPECT_EQ(contactDisplayName(person("Anna", "")), "Anna");
    EXPECT_EQ(contactDisplayName(person("Anna", "Martin")), "Anna Martin");
    EXPECT_EQ(contactDisplayName(person("", "Martin")), "Martin");
}

TEST(ContactNames, OnlyTheWorkGroupIsNamedWorkEveryOtherIsTheFamily) {
    const Phrases phrases(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    EXPECT_EQ(builtInGroupName("work", phrases), "Work");
    EXPECT_EQ(builtInGroupName("family", phrases), "Family");
    EXPECT_EQ(builtInGroupName("g-other", phrases), "Family");
}

} // namespace
} // namespace norvalle
