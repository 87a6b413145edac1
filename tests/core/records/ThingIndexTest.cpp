/*
 * Checks an index that groups the occurrence and anchor records of a GlobalState by the thing they
 * belong to. A state is built first and the index from it, then occurrences, anchors, open counts
 * and whole engine inputs are read by thing id. Later tests refill one input buffer, and keep an
 * index through record changes by calling forget before the change and remember after it, with a
 * newly built index as the measure.
 */
#include "core/records/ThingIndex.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// Stores under the record id, which is separate from the occurrence id. emplace leaves a record
// already stored under that id untouched, so a test that rewrites one erases it first.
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
    // One word in two UTF-8 spellings: here the last letter is the single code point U+00E9, below
    // it is a plain e followed by the combining accent U+0301. The bytes differ, so a plain string
    // comparison would take them for two things.
    const std::string composedId = "caf\xC3\xA9";
    const std::string decomposedId = "cafe\xCC\x81";
    GlobalState state;

    // r4 and r5 name one thing in two spellings, with occurrence ids in the reverse order of the
    // record ids. The anchors "t1.birth" and "z" share the key birth; "z" comes later in record id
    // order, so its day is the one kept.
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

// Keeps the order of the list, so comparing the result checks sorting as well as membership.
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

TEST_F(ThingIndexTest, CountsAThingsOpenOccurrencesUnderEitherForm) {
    // Of t1's two occurrences this leaves r2 open, hence 1 below. The composed id counts 2 because
    // r4 and r5 belong together although they spell it differently.
    state.occurrences.at("r1").value.occurrence.outcome = Outcome::done;
    const ThingIndex index(state);
    EXPECT_EQ(index.openOccurrences("t1"), 1u);
    EXPECT_EQ(index.openOccurrences(composedId), 2u);
    EXPECT_EQ(index.openOccurrences("none"), 0u);
}

TEST_F(ThingIndexTest, GroupsAnchorsByThingTheLastOfAKeyKept) {
    const ThingIndex index(state);
    EXPECT_EQ(index.anchors("t1"), (std::map<std::string, CalendarDate>{
                                       {"birth", CalendarDate::fromComponents(2021, 3, 1)},
                                       {"due", CalendarDate::fromComponents(2025, 1, 1)}}));
    EXPECT_TRUE(index.anchors("t2").empty());
    EXPECT_TRUE(index.anchors("none").empty());
}

TEST(ThingIndexOrderTest, SortsAThingsOccurrencesWalkedBetweenAnotherThings) {
    // In record order t1 gets "m" then "b", with t2's "a" between them.
    GlobalState state;
    addOccurrence(state, "r1", "t1", "m");
    addOccurrence(state, "r2", "t2", "a");
    addOccurrence(state, "r3", "t1", "b");
    const ThingIndex index(state);
    EXPECT_EQ(idsOf(index.occurrences("t1")), (std::vector<std::string>{"b", "m"}));
    EXPECT_EQ(idsOf(index.occurrences("t2")), (std::vector<std::string>{"a"}));
}

TEST_F(ThingIndexTest, AnInputHoldsTheThingWithItsOccurrencesAndAnchors) {
    const ThingIndex index(state);
    const CalendarDate today = CalendarDate::fromComponents(2025, 6, 2);
    const LocalDateTime now{today, 9 * 60};
    // The ids cover a thing with both kinds of record, one whose records use both spellings and
    // one without records, for which the input still carries the tracker and the times.
    for (const std::string& trackerId : {std::string("t1"), decomposedId, std::string("none")}) {
        Tracker tracker;
        tracker.id = trackerId;
        tracker.title = "Thing " + trackerId;
        const EngineInput input = index.input(tracker, today, now);
        EXPECT_EQ(input.today, today);
        EXPECT_EQ(input.tracker, tracker);
        EXPECT_EQ(idsOf(input.occurrences), idsOf(index.occurrences(trackerId))) << trackerId;
        EXPECT_EQ(input.anchors, index.anchors(trackerId)) << trackerId;
        EXPECT_EQ(input.now, now);
    }
    EXPECT_FALSE(index.input(Tracker{}, today, std::nullopt).now);
}

// One buffer filled for things with more, none and fewer records than the one before
// holds each time what a fresh input would.
TEST_F(ThingIndexTest, AFilledInputIsTheInputWhateverTheBufferHeld) {
    const ThingIndex index(state);
    const CalendarDate today = CalendarDate::fromComponents(2025, 6, 2);
    EngineInput buffer;
    // The buffer goes from one occurrence to two with two anchors, then to nothing, then to two
    // with one anchor, and back to one. A leftover of a larger fill would show in the comparison,
    // as would a time kept on the step to "none", which passes no now.
    for (const std::string& trackerId : {std::string("t2"), std::string("t1"), std::string("none"),
                                         decomposedId, std::string("t2")}) {
        Tracker tracker;
        tracker.id = trackerId;
        const std::optional<LocalDateTime> now =
            trackerId == "none" ? std::nullopt : std::optional(LocalDateTime{today, 60});
        index.fillInput(tracker, today, now, buffer);
        const EngineInput fresh = index.input(tracker, today, now);
        EXPECT_EQ(buffer.today, fresh.today);
        EXPECT_EQ(buffer.tracker, fresh.tracker);
        EXPECT_EQ(buffer.occurrences, fresh.occurrences) << trackerId;
        EXPECT_EQ(buffer.anchors, fresh.anchors) << trackerId;
        EXPECT_EQ(buffer.now, fresh.now) << trackerId;
    }
}

// Reads every thing of the fixture, and one without records, through both indexes.
void expectSameReadings(const ThingIndex& kept, const ThingIndex& fresh,
                        const std::vector<std::string>& trackerIds) {
    for (const std::string& trackerId : trackerIds) {
        // Occurrences are compared by id and order alone, anchors with their dates.
        EXPECT_EQ(idsOf(kept.occurrences(trackerId)), idsOf(fresh.occurrences(trackerId)))
            << trackerId;
        EXPECT_EQ(kept.anchors(trackerId), fresh.anchors(trackerId)) << trackerId;
    }
}

TEST_F(ThingIndexTest, AKeptIndexReadsAsANewOneAfterAChangeOfTheRecordsItNamed) {
    struct Case {
        const char* label;
        std::set<std::string> occurrenceIds;
        std::set<std::string> anchorIds;
        void (*change)(GlobalState&);
    };
    // Static so that the lambdas below can use it without a capture, since a lambda with captures
    // would not convert to the function pointer in Case.
    static const CalendarDate changedDay = CalendarDate::fromComponents(2024, 5, 1);
    // In the first case t1-11 lands between t1-10 and t1-2. Adding a.birth changes nothing that is
    // read, as "z" still comes later, and removing "z" brings back the day of t1.birth. The last
    // case names four ids without a record before the change, two of which have none after it
    // either.
    for (const Case& c : std::vector<Case>{
             {"a new occurrence sorts among its thing's",
              {"r0"},
              {},
              [](GlobalState& s) { addOccurrence(s, "r0", "t1", "t1-11"); }},
             {"a removed occurrence leaves its thing",
              {"r2"},
              {},
              [](GlobalState& s) { s.occurrences.erase("r2"); }},
             {"an occurrence moves to another thing in place",
              {"r3"},
              {},
              [](GlobalState& s) { s.occurrences.at("r3").value.trackerId = "t1"; }},
             {"an occurrence rewritten under its record id",
              {"r1"},
              {},
              [](GlobalState& s) {
                  s.occurrences.erase("r1");
                  addOccurrence(s, "r1", "t1", "t1-0");
              }},
             {"an anchor written again with an earlier record id than its twin",
              {},
              {"a.birth"},
              [](GlobalState& s) { addAnchor(s, "a.birth", "t1", "birth", changedDay); }},
             {"the later of two anchors of one key removed",
              {},
              {"z"},
              [](GlobalState& s) { s.anchors.erase("z"); }},
             {"a new thing's records; names twice and names of nothing",
              {"r9", "missing"},
              {"n.due", "gone"},
              [](GlobalState& s) {
                  addOccurrence(s, "r9", "new", "n-1");
                  addAnchor(s, "n.due", "new", "due", changedDay);
              }},
         }) {
        SCOPED_TRACE(c.label);
        GlobalState changed = state;
        ThingIndex kept(changed);
        // forget is given the state while it still holds the old records, remember the changed
        // one. Both get the same ids, whether the records are added, changed in place or removed.
        kept.forget(changed, c.occurrenceIds, c.anchorIds);
        c.change(changed);
        kept.remember(changed, c.occurrenceIds, c.anchorIds);
        // The second call checks that naming the same records again does not enter them twice.
        kept.remember(changed, c.occurrenceIds, c.anchorIds);
        expectSameReadings(kept, ThingIndex(changed), {"t1", "t2", composedId, "new", "none"});
    }
}

} // namespace
} // namespace norvalle
