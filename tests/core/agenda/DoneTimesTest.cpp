/*
 * Checks the list of completions of the last twelve months, newest first, and the packed container
 * that holds it. Engine::doneTimes gathers the recorded occurrences of every listed thing and adds
 * one presumed completion where the cycle has one with a day. The container tests then check that
 * values, equality and JSON match those of the completions put in.
 */
#include "core/agenda/DoneTimes.hpp"

#include "core/agenda/DoneTime.hpp"
#include "tests/core/agenda/ListedThingsFixtures.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listedFixtures;
using engineFixtures::doneOn;

TEST(DoneTimes, TwelveMonthsNewestFirst) {
    Engine::ListedThing first = listed("first", Status::scheduled);
    Occurrence noDay = doneOn("2025-01-01", "noDay");
    noDay.completedOn.reset();
    // Each entry tests one rule, with today at 2025-03-01: on and just after the cutoff, after
    // today, without a day, and skipped instead of done. Their order is not by day, so the result
    // has to be sorted.
    first.occurrences = {
        doneOn("2024-03-01", "onCutoff"),         doneOn("2024-03-02", "afterCutoff"),
        doneOn("2025-03-02", "future"),           noDay,
        engineFixtures::skippedDue("2025-01-01"), doneOn("2025-02-10", "same1")};
    first.cycle.presumedDone = true;
    // This day is after today and is still listed: the limit that drops the recorded completion of
    // 2025-03-02 does not apply to presumed ones.
    first.cycle.presumedDoneOn = day("2025-03-05");

    Engine::ListedThing second = listed("second", Status::scheduled);
    second.occurrences = {doneOn("2025-02-10", "same2")};
    second.cycle.presumedDone = true;
    // The same day as both recorded completions. Ties follow the order of the things, and within a
    // thing the recorded one comes before the presumed one.
    second.cycle.presumedDoneOn = day("2025-02-10");

    Engine::ListedThing presumedWithoutDay = listed("third", Status::scheduled);
    presumedWithoutDay.cycle.presumedDone = true;

    const auto times = Engine::doneTimes({first, second, presumedWithoutDay}, day("2025-03-01"));
    const std::vector<DoneTime> expected = {
        {"presumed-first", "first", day("2025-03-05"), true},
        {"same1", "first", day("2025-02-10"), false},
        {"same2", "second", day("2025-02-10"), false},
        {"presumed-second", "second", day("2025-02-10"), true},
    };
    ASSERT_GE(times.size(), expected.size());
    // Compares the first four here and the ids of the rest below, so an extra entry shows up by
    // name.
    EXPECT_EQ(std::vector<DoneTime>(times.begin(), times.begin() + 4), expected);
    // The cutoff day itself (2024-03-01) is out, the day after it in; recorded
    // completions after today and those without a day are left out.
    std::vector<std::string> rest;
    for (std::size_t index = 4; index < times.size(); ++index) {
        rest.push_back(times[index].id);
    }
    EXPECT_EQ(rest, std::vector<std::string>{"afterCutoff"});
}

TEST(DoneTimes, DaysFarApartKeepTheOrder) {
    // A presumed day years ahead spreads the days far wider than the count of
    // completions.
    Engine::ListedThing first = listed("first", Status::scheduled);
    first.occurrences = {doneOn("2025-02-10", "a")};
    first.cycle.presumedDone = true;
    // Puts four completions across about 2,400 days. The entries a and b1 share a day, so the
    // order of the things must hold here as well.
    first.cycle.presumedDoneOn = day("2031-01-01");
    Engine::ListedThing second = listed("second", Status::scheduled);
    second.occurrences = {doneOn("2024-06-01", "b0"), doneOn("2025-02-10", "b1")};

    std::vector<std::string> ids;
    for (const DoneTime& time : Engine::doneTimes({first, second}, day("2025-03-01"))) {
        ids.push_back(time.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"presumed-first", "a", "b1", "b0"}));
}

// Twelve months before 2024-02-29 would be 2023-02-29, which does not exist, so the cutoff becomes
// 2023-02-28. Rolling over to 1 March instead would wrongly drop the second completion.
TEST(DoneTimes, CutoffIsClampedTwelveMonthsBack) {
    Engine::ListedThing thing = listed("t", Status::scheduled);
    thing.occurrences = {doneOn("2023-02-28", "cutoff"), doneOn("2023-03-01", "next")};
    const auto times = Engine::doneTimes({thing}, day("2024-02-29"));
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].id, "next");
}

TEST(DoneTimes, JSONForm) {
    const DoneTime time{"presumed-t", "t", day("2025-01-02"), true};
    const JSONValue json = JSONValue::encoding(time);
    EXPECT_EQ(json.canonicalText(),
              R"({"day":"2025-01-02","id":"presumed-t","isPresumed":true,"trackerId":"t"})");
    EXPECT_EQ(json.decoded<DoneTime>(), time);
}

// The packed list reads back every completion as it was given, whatever its texts.
TEST(DoneTimes, PackedListReadsBackWhatItWasGiven) {
    // The third entry has the id that doneTimes builds for a presumed completion, presumed- and
    // the tracker id; others break that pattern or use letters outside ASCII, and all must come
    // back unchanged.
    const std::vector<DoneTime> given = {
        {"o1", "t", day("2025-01-03"), false},
        {"o2", "t", day("2025-01-02"), false},
        {"presumed-t", "t", day("2025-01-02"), true},
        // A presumed completion under another id, and one under none.
        {"other", "u", day("2025-01-01"), true},
        {"", "u", day("2025-01-01"), true},
        {"", "", day("2024-12-31"), false},
        {"presumed-", "", day("2024-12-30"), true},
        {"\u00e9t\u00e9", "\u00e9", day("2024-12-29"), false},
    };
    DoneTimes packed;
    for (const DoneTime& time : given) {
        packed.push_back(time);
    }
    EXPECT_EQ(packed.values(), given);
    EXPECT_EQ(packed, JSONValue::encoding(packed).decoded<DoneTimes>());
    // The packed form must not show in JSON: it encodes exactly like a plain vector of the same
    // completions.
    EXPECT_EQ(JSONValue::encoding(packed), JSONValue::encoding(given));

    // A copy with one more entry, so equality has to notice a difference in length; the line after
    // it compares lists of equal length that differ in one entry.
    DoneTimes shorter = packed;
    shorter.push_back(given.front());
    EXPECT_FALSE(shorter == packed);
    EXPECT_FALSE(DoneTimes({given[0], given[2]}) == DoneTimes({given[0], given[3]}));
}

} // namespace
} // namespace norvalle
