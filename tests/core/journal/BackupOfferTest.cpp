/*
 * Tests when the backup offer appears and how each answer changes what is remembered.
 * BackupOffer::next reads a Memory and a day, and decline returns the new Memory together with the
 * next step, so the caller has to carry the result into the following call. The list of waits sets
 * both the pauses between showings and how many declines are possible before the last one.
 */
#include "core/journal/BackupOffer.hpp"

#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BackupOffer::Memory;
using BackupOffer::Next;

// The first decline is followed by 14 days of quiet, the second by 30 and the third by 90.
const std::vector<std::int64_t> waits = {14, 30, 90};
const CalendarDate march1 = CalendarDate::parse("2025-03-01");

TEST(BackupOfferTest, WhenTheOfferIsDue) {
    struct Case {
        const char* what;
        Memory memory;
        bool syncOn;
        bool stopRecorded;
        std::int64_t activeThings;
        std::vector<std::int64_t> waits;
        CalendarDate today;
        bool due;
    };
    // The wait is chosen by the number of declines and counted from the day of the last one. One
    // decline on 1 March is due again on 15 March, and three declines on 30 May, 90 days later.
    // More declines than waits means never again, while a count without a day has nothing to wait
    // for and is due at once.
    const std::vector<Case> cases = {
        {"never answered", {}, false, false, 3, waits, march1, true},
        {"accepted", {true, 0, {}}, false, false, 3, waits, march1, false},
        {"accepted after declines",
         {true, 2, march1},
         false,
         false,
         3,
         waits,
         day("2026-01-01"),
         false},
        {"sync on", {}, true, false, 3, waits, march1, false},
        {"stop recorded", {}, false, true, 3, waits, march1, false},
        {"too few active things", {}, false, false, 2, waits, march1, false},
        {"more declines than waits",
         {false, 4, march1},
         false,
         false,
         3,
         waits,
         day("2030-01-01"),
         false},
        {"day before the first wait ends",
         {false, 1, march1},
         false,
         false,
         3,
         waits,
         day("2025-03-14"),
         false},
        {"first wait over", {false, 1, march1}, false, false, 3, waits, day("2025-03-15"), true},
        {"day before the last wait ends",
         {false, 3, march1},
         false,
         false,
         3,
         waits,
         day("2025-05-29"),
         false},
        {"last wait over", {false, 3, march1}, false, false, 3, waits, day("2025-05-30"), true},
        {"declines without a day", {false, 2, {}}, false, false, 3, waits, march1, true},
        {"no waits at all", {}, false, false, 3, {}, march1, true},
    };
    for (const Case& c : cases) {
        // The literal 3 is the least number of active things: three are enough, two are not.
        EXPECT_EQ(BackupOffer::next(c.memory, c.syncOn, c.stopRecorded, c.activeThings, 3, c.waits,
                                    c.today),
                  c.due)
            << c.what;
    }
}

TEST(BackupOfferTest, AnswersMoveTheMemoryOn) {
    struct Case {
        const char* what;
        bool accepted;
        Memory memory;
        std::vector<std::int64_t> waits;
        Memory after;
        Next next;
    };
    const CalendarDate today = day("2025-06-01");
    // A decline raises the count and stores today while a wait is left to use. Once the count has
    // reached the number of waits, the next decline only sets answered and keeps the old count and
    // day. Without waits the very first decline is final, since 0 declines already equal 0 waits.
    // Accepting also keeps the count and day.
    const std::vector<Case> cases = {
        {"accepted", true, {false, 2, march1}, waits, {true, 2, march1}, Next::signIn},
        {"first decline", false, {}, waits, {false, 1, today}, Next::none},
        {"third decline", false, {false, 2, march1}, waits, {false, 3, today}, Next::none},
        {"final decline", false, {false, 3, march1}, waits, {true, 3, march1}, Next::none},
        {"decline without waits", false, {}, {}, {true, 0, {}}, Next::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupOffer::decline(c.accepted, c.memory, c.waits, today),
                  std::pair(c.after, c.next))
            << c.what;
    }
}

TEST(BackupOfferTest, TheLastShowingOffersToDeclineForGood) {
    Memory memory;
    CalendarDate today = march1;
    // Walks through a full series, feeding each memory into the next step. The offer is shown on 1
    // March, 15 March, 14 April and 13 July.
    for (std::int64_t wait : waits) {
        // An assertion that stops the test, because the later steps make no sense if the offer is
        // not due here.
        ASSERT_TRUE(BackupOffer::next(memory, false, false, 5, 3, waits, today));
        EXPECT_FALSE(BackupOffer::declinesForGood(memory, waits));
        memory = BackupOffer::decline(false, memory, waits, today).first;
        // One day before the wait ends the offer must still be hidden; today then moves on to the
        // first day it is due.
        EXPECT_FALSE(
            BackupOffer::next(memory, false, false, 5, 3, waits, today.addingDays(wait - 1)));
        today = today.addingDays(wait);
    }
    ASSERT_TRUE(BackupOffer::next(memory, false, false, 5, 3, waits, today));
    // All three waits are used up, so this fourth showing is the last and its decline is
    // permanent, even 1000 days later.
    EXPECT_TRUE(BackupOffer::declinesForGood(memory, waits));
    memory = BackupOffer::decline(false, memory, waits, today).first;
    EXPECT_TRUE(memory.answered);
    EXPECT_FALSE(BackupOffer::next(memory, false, false, 5, 3, waits, today.addingDays(1000)));
    EXPECT_TRUE(BackupOffer::declinesForGood(Memory{}, {}));
}

// Starting from the one case that shows it, each further line changes a single argument, so every
// condition is proved to hide it alone.
TEST(BackupOfferTest, ReturningUsersSeeTheirWayBackOnlyWithAnEmptyBookAndNoSync) {
    EXPECT_TRUE(BackupOffer::showsReturning(0, false, false));
    EXPECT_FALSE(BackupOffer::showsReturning(1, false, false));
    EXPECT_FALSE(BackupOffer::showsReturning(0, true, false));
    EXPECT_FALSE(BackupOffer::showsReturning(0, false, true));
}

TEST(BackupOfferTest, JSONForms) {
    // The canonical text has its keys in sorted order, which makes an exact comparison possible. A
    // missing day is left out instead of being written as null.
    EXPECT_EQ(toJSON(Memory{false, 2, march1}).canonicalText(),
              R"({"answered":false,"declinedOn":"2025-03-01","declines":2})");
    EXPECT_EQ(toJSON(Memory{true, 0, {}}).canonicalText(), R"({"answered":true,"declines":0})");
    EXPECT_EQ(JSONValue::parse(R"({"answered":false,"declines":1,"declinedOn":"2025-03-01"})")
                  .decoded<Memory>(),
              (Memory{false, 1, march1}));
    // The count of declines is required; its absence is an error and is not read as zero.
    EXPECT_THROW(JSONValue::parse(R"({"answered":false})").decoded<Memory>(), JSONDecodingError);
    EXPECT_EQ(toJSON(Next::signIn), JSONValue("signIn"));
    EXPECT_EQ(JSONValue("none").decoded<Next>(), Next::none);
    // A step is stored as its bare name, and an unknown name throws rather than turning into none.
    EXPECT_THROW(JSONValue("later").decoded<Next>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
