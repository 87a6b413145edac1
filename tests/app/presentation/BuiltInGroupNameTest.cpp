/*
 * Checks, in US English, that the id "work" has a name of its own while an unknown id falls back
 * to the family's.
 */
#include "app/presentation/BuiltInGroupName.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(BuiltInGroupName, OnlyTheWorkGroupIsNamedWorkEveryOtherIsTheFamily) {
    const Phrases phrases(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    EXPECT_EQ(builtInGroupName("work", phrases), "Work");
    EXPECT_EQ(builtInGroupName("family", phrases), "Family");
    EXPECT_EQ(builtInGroupName("g-other", phrases), "Family");
}

} // namespace
} // namespace norvalle
