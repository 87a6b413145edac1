/*
 * Checks which lines a card shows for a cycle: the day it was last done, the target day, the day
 * to call and the folded line. CardLines::make derives them from the cycle, its rule and the
 * current day. The helpers place the due date and the end of the moment as offsets from one fixed
 * day, so the cases do not depend on the clock.
 */
#include "core/agenda/CardLines.hpp"

#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using FoldedKey = CardLines::Folded::Key;
using Target = CardLines::Target;
using Call = CardLines::Call;
using Folded = CardLines::Folded;

const CalendarDate cardsToday = day("2025-03-10");

// An empty offset leaves that date as Cycle::make set it. The last-done day is set on every cycle,
// so lastDone is expected even where the other lines are absent.
Cycle cycleOf(Status status, std::optional<int64_t> dueIn, std::optional<int64_t> endIn) {
    Cycle cycle = Cycle::make("t", status);
    if (dueIn) {
        cycle.dueDate = cardsToday.addingDays(*dueIn);
    }
    if (endIn) {
        cycle.momentEnd = cardsToday.addingDays(*endIn);
    }
    cycle.lastDoneOn = day("2024-03-10");
    return cycle;
}

Rule ruleWithWait(Mode mode, int64_t wait) {
    return Rule{Schedule::once(), mode, wait};
}

TEST(CardLines, OnlyLastDoneOutsideTheActionableStatuses) {
    Cycle snoozed = cycleOf(Status::toDo, 0, 0);
    snoozed.snoozed = true;
    for (const Cycle& cycle :
         {cycleOf(Status::booked, 0, 0), cycleOf(Status::scheduled, 5, 5),
          cycleOf(Status::needsInput, 0, 0), snoozed, cycleOf(Status::toDo, std::nullopt, 0),
          cycleOf(Status::toDo, 0, std::nullopt)}) {
        const CardLines lines = CardLines::make(cycle, ruleWithWait(Mode::task, 5), cardsToday);
        EXPECT_EQ(lines, (CardLines{day("2024-03-10"), {}, {}, {}})) << rawValue(cycle.status);
    }
    // This cycle was never done, so even lastDone stays empty.
    Cycle never = Cycle::make("t", Status::scheduled);
    EXPECT_EQ(CardLines::make(never, ruleWithWait(Mode::task, 0), cardsToday), CardLines{});
}

TEST(CardLines, TargetCallAndFoldedLines) {
    const auto inDays = [](int64_t days) { return cardsToday.addingDays(days); };
    // A due day from today on gives the target key by with a day count; a past one gives since
    // without a count. The call line needs an appointment with a positive wait: a moment ending
    // later gives by and that day, one ending today gives today, and one already ended gives now
    // with today plus the wait. Where the wait is 10 or 14, the due day is the end plus the wait,
    // as in 3 + 10 = 13.
    struct Case {
        const char* name;
        Cycle cycle;
        Rule rule;
        std::optional<Target> target;
        std::optional<Call> call;
        std::optional<Folded> folded;
    } cases[] = {
        {"task due today", cycleOf(Status::toDo, 0, 0), ruleWithWait(Mode::task, 0),
         Target{Target::Key::by, cardsToday, 0}, std::nullopt,
         Folded{FoldedKey::doToday, std::nullopt}},
        {"task due in 4 days", cycleOf(Status::toDo, 4, 4), ruleWithWait(Mode::task, 0),
         Target{Target::Key::by, inDays(4), 4}, std::nullopt, Folded{FoldedKey::doBy, inDays(4)}},
        {"task a day late", cycleOf(Status::overdue, -1, -1), ruleWithWait(Mode::task, 0),
         Target{Target::Key::since, inDays(-1), std::nullopt}, std::nullopt, std::nullopt},
        {"appointment whose moment ends in 3 days", cycleOf(Status::toBook, 13, 3),
         ruleWithWait(Mode::appointment, 10), Target{Target::Key::by, inDays(13), 13},
         Call{Call::Key::by, inDays(3), 3, 10}, Folded{FoldedKey::callBy, inDays(3)}},
        {"appointment whose moment ends today", cycleOf(Status::toBook, 10, 0),
         ruleWithWait(Mode::appointment, 10), Target{Target::Key::by, inDays(10), 10},
         Call{Call::Key::today, std::nullopt, std::nullopt, 10},
         Folded{FoldedKey::callToday, std::nullopt}},
        {"appointment whose moment ended yesterday", cycleOf(Status::overdue, 13, -1),
         ruleWithWait(Mode::appointment, 14), Target{Target::Key::by, inDays(13), 13},
         Call{Call::Key::now, inDays(14), std::nullopt, 14},
         Folded{FoldedKey::callNow, std::nullopt}},
        {"no wait: no call line", cycleOf(Status::overdue, -1, -1),
         ruleWithWait(Mode::appointment, 0), Target{Target::Key::since, inDays(-1), std::nullopt},
         std::nullopt, Folded{FoldedKey::callNow, std::nullopt}},
        {"a negative wait counts as none, never a past day to call before",
         cycleOf(Status::overdue, 13, -1), ruleWithWait(Mode::appointment, -20),
         Target{Target::Key::by, inDays(13), 13}, std::nullopt,
         Folded{FoldedKey::callNow, std::nullopt}},
    };
    for (const Case& c : cases) {
        const CardLines lines = CardLines::make(c.cycle, c.rule, cardsToday);
        EXPECT_EQ(lines.lastDone, day("2024-03-10")) << c.name;
        EXPECT_EQ(lines.target, c.target) << c.name;
        EXPECT_EQ(lines.call, c.call) << c.name;
        // A late task has no folded line, whereas an appointment whose moment has ended keeps
        // callNow even without a call line.
        EXPECT_EQ(lines.folded, c.folded) << c.name;
    }
}

TEST(CardLines, JSONForm) {
    const CardLines lines = CardLines::make(cycleOf(Status::overdue, 13, -1),
                                            ruleWithWait(Mode::appointment, 14), cardsToday);
    const JSONValue json = JSONValue::encoding(lines);
    EXPECT_EQ(json.decoded<CardLines>(), lines);
    // The date is 2025-03-10 plus the wait of 14 days. The call has no day count here, and an
    // empty field is left out instead of being written as null.
    EXPECT_EQ(json.find("call")->canonicalText(),
              R"({"date":"2025-03-24","key":"now","waitDays":14})");
    EXPECT_EQ(json.find("folded")->canonicalText(), R"({"key":"callNow"})");
    EXPECT_EQ(JSONValue::encoding(CardLines{}).canonicalText(), "{}");
    JSONValue badKey = json;
    // Keys are matched by case, so the capital C has to make decoding throw.
    badKey.find("folded")->set("key", "CallNow");
    EXPECT_THROW(badKey.decoded<CardLines>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
