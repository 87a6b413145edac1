// The folded card's summary: the shared status line's runs, their tones, and where the
// call chip stands among them.
#include "app/pile/CompactSummary.hpp"

#include "app/pile/PileTexts.hpp"
#include "tests/app/pile/PileFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the namespace of
// CompactSummary and not in the anonymous one, where that lookup would miss it. A failed
// comparison then prints the runs and the chip in reading order instead of raw bytes.
void PrintTo(const CompactSummary& summary, std::ostream* out) {
    // The loop goes one step past the last run because the chip may stand after it: one run with
    // chipAt 1 prints the run, then [chip]. An empty chipAt equals no index and prints no chip.
    for (std::size_t index = 0; index <= summary.runs.size(); ++index) {
        if (summary.chipAt == index)
            *out << "[chip]";
        if (index < summary.runs.size())
            *out << "["
                 << (summary.runs[index].kind == StatusRun<SummaryTone>::Kind::symbol ? "symbol "
                                                                                      : "")
                 << summary.runs[index].content
                 << (summary.runs[index].style == SummaryTone::late ? " late" : " secondary")
                 << "]";
    }
}

namespace {

using SummaryRun = StatusRun<SummaryTone>;
using Tone = SummaryTone;

// Today is Friday 14 March 2025.
class CompactSummaryTest : public PileFixture {
protected:
    const LocaleTexts& texts = englishTexts();

    // The cycle made here has no due date or snooze; due and snoozed below add those to a copy, so
    // one base entry can serve several cases.
    static Entry entry(Schedule schedule, Mode mode, Status status) {
        Tracker tracker = ActionFixture::thing("t-thing", "Boiler", std::move(schedule), mode);
        tracker.rule.typicalWaitDays = 10;
        Cycle cycle = Cycle::make("t-thing", status);
        return {tracker, cycle};
    }
    // Due on `due`, to call or do by the day before.
    static Entry due(const Entry& entry, const char* due) {
        // With a due day of 2025-03-25, momentEnd becomes 2025-03-24, the day the "Call by" text
        // is expected to name.
        Cycle cycle = entry.cycle();
        cycle.dueDate = day(due);
        cycle.momentEnd = day(due).addingDays(-1);
        return {entry.tracker(), cycle};
    }
    static Entry snoozed(const Entry& entry) {
        Cycle cycle = entry.cycle();
        cycle.snoozed = true;
        return {entry.tracker(), cycle};
    }
    // Cases that build their expected text with this check the place and tone of the status, not
    // its wording, which comes from the same PileTexts function.
    std::string status(const Entry& entry) const {
        return PileTexts::statusText(texts, entry.cycle(), entry.tracker().rule);
    }
};

const Schedule yearly = Schedule::interval(DateDuration::make(1, 0, 0, 0));

TEST_F(CompactSummaryTest, TheRhythmIsSecondaryAndTheChipStandsBetweenItAndTheFoldedLine) {
    const std::vector<SummaryRun> prefix{{SummaryRun::Kind::symbol, "repeat", Tone::secondary},
                                         {SummaryRun::Kind::text, " Every year", Tone::secondary},
                                         {SummaryRun::Kind::text, " \u00b7 ", Tone::secondary}};
    // Each call copies the three prefix runs before appending, so no case sees the runs of
    // another. The first run after the prefix therefore has index 3.
    const auto with = [&](std::vector<SummaryRun> rest) {
        std::vector<SummaryRun> runs = prefix;
        runs.insert(runs.end(), rest.begin(), rest.end());
        return runs;
    };
    const Entry lateCall = due(entry(yearly, Mode::appointment, Status::overdue), "2025-03-01");
    const Entry snoozedLateCall = snoozed(lateCall);
    // The call is due on the 25th but the line says Mar 24, the end of its moment. The task due on
    // the 20th below says Mar 20, its due day, although its momentEnd is the 19th.
    const Entry toCall = due(entry(yearly, Mode::appointment, Status::toBook), "2025-03-25");
    const Entry lateTask = due(entry(yearly, Mode::task, Status::overdue), "2025-03-10");
    const Entry taskToDo = due(entry(yearly, Mode::task, Status::toDo), "2025-03-20");
    const Entry onceToCall = entry(Schedule::once(), Mode::appointment, Status::toBook);
    const struct {
        const char* why;
        Entry entry;
        bool showsRhythm;
        // The number in each expected value is the index of the run the chip stands before: 3 puts
        // it right after the prefix, 4 after the status that follows the prefix, and nullopt means
        // no chip.
        CompactSummary expected;
    } cases[] = {
        {"late call: the chip between the rhythm and the folded line, the line coral",
         lateCall,
         true,
         {with({{SummaryRun::Kind::text, "Call now", Tone::late}}), 3}},
        {"without the rhythm the chip comes first",
         lateCall,
         false,
         {{{SummaryRun::Kind::text, "Call now", Tone::late}}, 0}},
        {"a call still to make: all secondary",
         toCall,
         true,
         {with({{SummaryRun::Kind::text, "Call by Mar\u00a024", Tone::secondary}}), 3}},
        {"a snoozed late thing folds nothing: its status, then the chip",
         snoozedLateCall,
         true,
         {with({{SummaryRun::Kind::text, status(snoozedLateCall), Tone::secondary}}), 4}},
        {"a late task folds nothing: no chip, its status coral",
         lateTask,
         true,
         {with({{SummaryRun::Kind::text, status(lateTask), Tone::late}}), std::nullopt}},
        {"a task to do: no chip",
         taskToDo,
         true,
         {with({{SummaryRun::Kind::text, "Do by Mar\u00a020", Tone::secondary}}), std::nullopt}},
        {"a thing done once has no prefix: its status, then the chip",
         onceToCall,
         true,
         {{{SummaryRun::Kind::text, status(onceToCall), Tone::secondary}}, 1}},
    };
    // A failed EXPECT_EQ lets the loop go on, so one run reports all the wrong cases, each with
    // its reason.
    for (const auto& c : cases) {
        EXPECT_EQ(compactSummary(texts, c.entry, day("2025-03-14"), c.showsRhythm), c.expected)
            << c.why;
    }
}

} // namespace
} // namespace norvalle
