/*
 * Checks the search for the first open occurrence of a history, in list order, which yields null
 * when none is open. A booked occurrence counts as open.
 */
#include "core/calendar/OpenOccurrence.hpp"

#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

TEST(OpenOccurrence, FindsTheFirstOpenOne) {
    struct Case {
        const char* name;
        std::vector<Occurrence> history;
        std::optional<std::string> openId;
    } cases[] = {
        {"empty history", {}, std::nullopt},
        {"only closed ones",
         {doneOn("2025-01-01", "d"), skippedDue("2025-02-01", "s")},
         std::nullopt},
        {"an open one after closed ones", {doneOn("2025-01-01", "d"), openOne("o")}, "o"},
        {"a booked one is open",
         {bookedFor("2025-05-01", "10:00", "b"), doneOn("2025-01-01")},
         "b"},
        {"the first of two open ones", {openOne("a"), openOne("b")}, "a"},
    };
    // The case is taken by non-const reference so that its history can select the mutable overload
    // further down.
    for (Case& c : cases) {
        const std::vector<Occurrence>& history = c.history;
        const Occurrence* found = Engine::openOccurrence(history);
        // Wrapping the id in an optional avoids dereferencing null and lets a missing result match
        // a missing expected id.
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.openId) << c.name;
        // The mutable form points into the same list.
        EXPECT_EQ(Engine::openOccurrence(c.history), found) << c.name;
    }
}

} // namespace
} // namespace norvalle
