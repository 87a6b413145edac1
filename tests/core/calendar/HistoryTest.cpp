/*
 * Checks that a history can be read with one occurrence swapped for another while the original
 * history and the source vector stay as they were. Ids stand in for whole occurrences, which makes
 * both order and content visible.
 */
#include "core/calendar/History.hpp"

#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

using namespace engineFixtures;

std::vector<std::string> idsOf(const Engine::History& history) {
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : history) {
        ids.push_back(occurrence.id);
    }
    return ids;
}

TEST(History, ReadsTheReplacementInPlaceAndLeavesTheOccurrencesAlone) {
    const std::vector<Occurrence> occurrences = {doneOn("2025-01-01", "a"), openOne("b"),
                                                 doneOn("2025-02-01", "c")};
    const Occurrence kept = doneOn("2025-03-01", "kept");
    const Engine::History history(occurrences);
    // The occurrence to replace is passed as the vector's own element, not as an index or an id.
    const Engine::History replaced = history.replacing(occurrences[1], kept);

    EXPECT_EQ(idsOf(history), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(idsOf(replaced), (std::vector<std::string>{"a", "kept", "c"}));
    EXPECT_EQ(occurrences[1].id, "b");
    // The temporary vector lives until this statement ends, so idsOf still reads it in time.
    EXPECT_EQ(idsOf(Engine::History(std::vector<Occurrence>{})), std::vector<std::string>{});
}

} // namespace
} // namespace norvalle
