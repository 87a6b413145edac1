/*
 * Checks that the three journal record types keep what they are given. Memory and settings go
 * through JSONValue: an encoded record must decode to an equal one, and a missing key must throw
 * instead of falling back to a default. The report is checked only at its start, where it holds
 * the state and memory passed in and no work counted.
 */
#include "core/journal/JournalMemory.hpp"
#include "core/journal/JournalReport.hpp"
#include "core/journal/JournalSettings.hpp"
#include "tests/core/journal/LineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace fixtures;

TEST(JournalMemory, RoundTripsThroughJSONAndRequiresEveryMember) {
    const JournalMemory initial = JournalMemory::initial();
    const JSONValue json = JSONValue::encoding(initial);
    // An empty list is still written as an array, because decoding refuses a record without this
    // key.
    EXPECT_EQ(json.find("skipped")->asArray().size(), 0u);
    EXPECT_EQ(json.decoded<JournalMemory>(), initial);

    JournalMemory memory{7, 40, 25, 2, {27, 31}, {}};
    putContact(memory.account, "c1");
    putTombstone(memory.account, "trackers/t1");
    EXPECT_EQ(JSONValue::parse(JSONValue::encoding(memory).jsonText()).decoded<JournalMemory>(),
              memory);

    // Each pass encodes the full record again, so exactly one key is missing and the name after
    // the failure tells which one was tolerated.
    for (const char* key : {"epoch", "cursor", "base", "version", "skipped", "account"}) {
        JSONValue without = JSONValue::encoding(memory);
        without.erase(key);
        EXPECT_THROW(without.decoded<JournalMemory>(), JSONDecodingError) << key;
    }
}

TEST(JournalSettings, ReadsTheFourValuesAndRefusesGaps) {
    const auto json = JSONValue::parse(R"({"massDeletionLines": 10, "massDeletionShare": 0.5,
        "snapshotAfterBytes": 1000, "snapshotAfterShare": 0.25})");
    EXPECT_EQ(json.decoded<JournalSettings>(), (JournalSettings{10, 0.5, 1000, 0.25}));

    JSONValue missing = json;
    missing.erase("snapshotAfterShare");
    EXPECT_THROW(missing.decoded<JournalSettings>(), JSONDecodingError);
    // Copied from the complete json, not from missing, so the only possible cause of the throw is
    // 10.5 where a whole number is required.
    JSONValue fraction = json;
    fraction.set("massDeletionLines", 10.5);
    EXPECT_THROW(fraction.decoded<JournalSettings>(), JSONDecodingError);
}

TEST(JournalReport, StartsWithTheInputsAndNothingDone) {
    GlobalState state;
    putContact(state, "c1");
    const JournalMemory memory{3, 9, 0, 1, {}, state};
    const JournalReport report = JournalReport::starting(state, memory);
    EXPECT_EQ(report.state, state);
    EXPECT_EQ(report.memory, memory);
    EXPECT_EQ(report.read + report.sent + report.sentBatches, 0);
    EXPECT_FALSE(report.loadedSnapshot || report.wroteSnapshot || report.caughtUp ||
                 report.rebuilt || report.needsUpdate);
    EXPECT_FALSE(report.massDeletion || report.serverDate);
}

} // namespace
} // namespace norvalle
