#include "core/records/ThingIndex.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace norvalle {
namespace {

void addOccurrence(GlobalState& state, const std::string& recordId, const std::string& trackerId,
                   const std::string& occurrenceId) {
    Occurrence occurrence;
    occurrence.id = occurrenceId;
    state.occurrences.emplace(
        recordId, Stamped<OccurrenceRecord>(OccurrenceRecord{trackerId, occurrence}, "a", "b"));
}

void addAnchor(GlobalState& state, const std::string& recordId, const std::string& trackerId,
               const std::string& key, CalendarDate date) {
    state.anchors.emplace(recordId,
                          Stamped<AnchorRecord>(AnchorRecord{trackerId, key, date}, "a", "b"));
}

// Two things, one of them under a precomposed id and referred to in both forms;
// record ids that do not sort as the occurrence ids do; one key anchored twice.
class ThingIndexTest : public ::testing::Test {
protected:
    const std::string composedId = "caf\xC3\xA9";
    const std::string decomposedId = "cafe\xCC\x81";
    GlobalState state;

    void SetUp() override {
        addOccurrence(state, "r1", "t1", "t1-2");
        addOccurrence(state, "r2", "t1", "t1-10");
        addOccurrence(state, "r3", "t2", "t1-1");
        addOccurrence(state, "r4", composedId, "x-b");
        addOccurrence(state, "r5", decomposedId, "x-a");
        addAnchor(state, "t1.birth", "t1", "birth", CalendarDate::fromComponents(2020, 2, 29));
        addAnchor(state, "t1.due", "t1", "due", CalendarDate::fromComponents(2025, 1, 1));
        addAnchor(state, "z", "t1", "birth", CalendarDate::fromComponents(2021, 3, 1));
        addAnchor(state, "c.birth", decomposedId, "birth",
                  CalendarDate::fromComponents(1999, 1, 1));
    }
};

std::vector<std::string> idsOf(const std::vector<Occurrence>& occurrences) {
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : occurrences) {
        ids.push_back(occurrence.id);
    }
    return ids;
}

TEST_F(ThingIndexTest, GroupsOccurrencesByThingInIdTextOrder) {
    const ThingIndex index(state);
    // By occurrence id, not by record id: "t1-10" before "t1-2".
    EXPECT_EQ(idsOf(index.occurrences("t1")), (std::vector<std::string>{"t1-10", "t1-2"}));
    EXPECT_EQ(idsOf(index.occurrences("t2")), (std::vector<std::string>{"t1-1"}));
    EXPECT_TRUE(index.occurrences("none").empty());
}

TEST_F(ThingIndexTest, MatchesThingIdsUnderCanonicalEquivalence) {
    const ThingIndex index(state);
    for (const std::string& trackerId : {composedId, decomposedId}) {
        EXPECT_EQ(idsOf(index.occurrences(trackerId)), (std::vector<std::string>{"x-a", "x-b"}));
        EXPECT_EQ(index.anchors(trackerId),
                  (std::map<std::string, CalendarDate>{
                      {"birth", CalendarDate::fromComponents(1999, 1, 1)}}));
    }
}

TEST_F(ThingIndexTest, GroupsAnchorsByThingTheLastOfAKeyKept) {
    const ThingIndex index(state);
    EXPECT_EQ(index.anchors("t1"), (std::map<std::string, CalendarDate>{
                                       {"birth", CalendarDate::fromComponents(2021, 3, 1)},
                                       {"due", CalendarDate::fromComponents(2025, 1, 1)}}));
    EXPECT_TRUE(index.anchors("t2").empty());
    EXPECT_TRUE(index.anchors("none").empty());
}

} // namespace
} // namespace norvalle
