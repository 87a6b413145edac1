/*
 * Checks contactDisplayName against a table of first and last names.
 */
#include "app/services/ContactDisplayName.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A space joins the parts only when both have text: an empty first name with "Dupont" gives
// "Dupont", without a leading space.
TEST(ContactDisplayName, AContactIsNamedByGivenThenFamilyNameWhicheverItHas) {
    struct Case {
        const char* first;
        std::optional<std::string> last;
        const char* name;
    } cases[] = {
        {"Anna", std::nullopt, "Anna"},
        {"Anna", "", "Anna"},
        {"Anna", "Martin", "Anna Martin"},
        {"", "Dupont", "Dupont"},
        {"", std::nullopt, ""},
        {"Léa", "Dupont-Moreau", "Léa Dupont-Moreau"},
    };
    for (const Case& c : cases) {
        // Tells an absent last name, "Anna|(none)", from an empty one, "Anna|", when a case fails.
        SCOPED_TRACE(std::string(c.first) + "|" + c.last.value_or("(none)"));
        EXPECT_EQ(contactDisplayName(Contact{"c-1", c.first, c.last, std::nullopt, std::nullopt}),
                  c.name);
    }
}

} // namespace
} // namespace norvalle
