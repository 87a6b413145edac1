/*
 * Checks the path from a user's answers to a draft thing. The answers, with an optional base rule,
 * first decide which date question to ask; the same answers then give a draft with a rule and
 * either a due date, a last done date or neither. The helpers fill the answers with values that
 * differ from the base, so a result shows which side it was taken from. The final tests cover
 * notes, anchor keys and JSON.
 */
#include "core/planners/ThingDraft.hpp"

#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/planners/DateQuestion.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

DateDuration weeks(int64_t count) {
    return DateDuration::make(0, 0, count, 0);
}
DateDuration months(int64_t count) {
    return DateDuration::make(0, count, 0, 0);
}

// The nine waiting days are set although the mode is a task, so a draft that wrongly kept them
// would show it.
ThingAnswers fresh(bool comesBack, std::optional<DateAnswer> date) {
    ThingAnswers answers;
    answers.comesBack = comesBack;
    answers.every = weeks(2);
    answers.mode = Mode::task;
    answers.waitDays = 9;
    answers.date = date;
    return answers;
}

// The base waits 5 days and the answers 9, and the rhythm is three months whatever the base
// schedule says. Both dates are set, so a test can see which one the draft keeps. The mode goes to
// the base alone; the answers stay a task.
ThingAnswers fromBase(Schedule schedule, bool hasHistory, Mode mode = Mode::task) {
    ThingAnswers answers = fresh(true, std::nullopt);
    answers.base = Rule{std::move(schedule), mode, 5};
    answers.hasHistory = hasHistory;
    answers.every = months(3);
    answers.lastDone = day("2026-01-05");
    answers.validUntil = day("2027-06-30");
    return answers;
}

// The base schedule picks the question, and history matters for intervals and one-offs: an
// interval asks for the last time if there is history and for a due time if not. A one-off with
// history asks nothing more.
TEST(DateQuestion, ChosenByBaseAndHistory) {
    using Q = DateQuestion;
    const Schedule seasonal = Schedule::seasonal(MonthDay::make(4, 1), MonthDay::make(9, 30));
    // These anchors differ from the one-off schedule in one part each, the key here and the
    // renewing flag below, and either is enough to ask for the validity instead.
    const Schedule passport = Schedule::anchor("expiry", DateDuration{}, false);
    const Schedule renewing = Schedule::anchor("due", DateDuration{}, true);
    const Schedule oneOff = ThingDraft::oneOffSchedule();
    // For the user's own thing without history, the answer about coming back counts more than the
    // base: the base is an interval, yet the question is about a single time.
    ThingAnswers own = fromBase(Schedule::interval(weeks(1)), false);
    own.isOwn = true;
    own.comesBack = false;
    ThingAnswers ownWithHistory = fromBase(Schedule::interval(weeks(1)), true);
    ownWithHistory.isOwn = true;
    struct Case {
        ThingAnswers answers;
        Q expected;
    };
    const std::vector<Case> cases = {
        {fresh(true, std::nullopt), Q::when(true)},
        {fresh(false, std::nullopt), Q::when(false)},
        {own, Q::when(false)},
        {ownWithHistory, Q::plain(Q::Kind::lastTime)},
        {fromBase(Schedule::interval(weeks(1)), true), Q::plain(Q::Kind::lastTime)},
        {fromBase(Schedule::interval(weeks(1)), false), Q::when(true)},
        {fromBase(seasonal, true), Q::season(MonthDay::make(4, 1), MonthDay::make(9, 30))},
        {fromBase(passport, false), Q::plain(Q::Kind::validity)},
        {fromBase(renewing, true), Q::plain(Q::Kind::validity)},
        {fromBase(oneOff, true), Q::plain(Q::Kind::none)},
        {fromBase(oneOff, false), Q::when(false)},
        {fromBase(Schedule::once(), true), Q::plain(Q::Kind::none)},
        {fromBase(Schedule::once(), false), Q::when(false)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Q::make(c.answers), c.expected) << toJSON(c.answers);
    }
    EXPECT_TRUE(Q::when(true).asksEvery());
    EXPECT_FALSE(Q::when(false).asksEvery());
    EXPECT_TRUE(Q::plain(Q::Kind::lastTime).asksEvery());
    EXPECT_FALSE(Q::season(MonthDay::make(4, 1), MonthDay::make(9, 30)).asksEvery());
    EXPECT_EQ(toJSON(Q::season(MonthDay::make(4, 1), MonthDay::make(9, 30))),
              JSONValue::parse(R"({"kind":"season","start":"04-01","end":"09-30"})"));
    EXPECT_EQ(toJSON(Q::when(false)), JSONValue::parse(R"({"kind":"when","comesBack":false})"));
    EXPECT_EQ(toJSON(Q::plain(Q::Kind::validity)), JSONValue::parse(R"({"kind":"validity"})"));
}

TEST(ThingDraft, NewThingDueDates) {
    const CalendarDate today = day("2026-03-10");
    struct Case {
        bool comesBack;
        DateDuration every;
        std::optional<DateAnswer> date;
        std::optional<CalendarDate> due;
    };
    // A deadline counts from today or is taken as given, while a last time adds the rhythm to it.
    // One month after 31 January is clamped to 28 February, and that due date is kept although it
    // is already past. One week ago is 3 March, which a month later gives 3 April.
    const std::vector<Case> cases = {
        {true, weeks(2), DateAnswer::within(DateDuration::make(0, 0, 0, 3)), day("2026-03-13")},
        {true, weeks(2), DateAnswer::before(day("2026-05-01")), day("2026-05-01")},
        {true, months(1), DateAnswer::lastOn(day("2026-01-31")), day("2026-02-28")},
        {true, months(1), DateAnswer::lastAgo(weeks(1)), day("2026-04-03")},
        {true, weeks(2), std::nullopt, std::nullopt},
        {false, weeks(2), DateAnswer::within(months(1)), day("2026-04-10")},
    };
    for (const Case& c : cases) {
        ThingAnswers answers = fresh(c.comesBack, c.date);
        answers.every = c.every;
        const ThingDraft draft = ThingDraft::make(answers, today);
        EXPECT_EQ(draft.dueDate, c.due) << toJSON(answers);
        // For a new thing the last time is used up in the due date and is not stored as well.
        EXPECT_EQ(draft.lastDone, std::nullopt);
        const Schedule schedule =
            c.comesBack ? Schedule::interval(c.every) : ThingDraft::oneOffSchedule();
        EXPECT_EQ(draft.rule, (Rule{schedule, Mode::task, 0})) << toJSON(answers);
    }
    EXPECT_EQ(ThingDraft::oneOffSchedule(), Schedule::anchor("due", DateDuration{}, false));
}

TEST(ThingDraft, FromABaseRule) {
    const CalendarDate today = day("2026-03-10");
    // An interval takes its rhythm from the answers, three months instead of one week, but keeps
    // the base's 5 waiting days. It stores the last done date and ignores the validity date.
    const ThingDraft interval =
        ThingDraft::make(fromBase(Schedule::interval(weeks(1)), true), today);
    EXPECT_EQ(interval, (ThingDraft{Rule{Schedule::interval(months(3)), Mode::task, 5},
                                    std::nullopt, day("2026-01-05")}));

    const Schedule passport = Schedule::anchor("expiry", months(-1), false);
    // An anchor keeps its schedule untouched, ignoring the rhythm, and the validity date becomes
    // the due date; here the last done date is dropped.
    EXPECT_EQ(ThingDraft::make(fromBase(passport, true), today),
              (ThingDraft{Rule{passport, Mode::task, 5}, day("2027-06-30"), std::nullopt}));

    const Schedule seasonal = Schedule::seasonal(MonthDay::make(4, 1), MonthDay::make(9, 30));
    // An appointment takes its waiting days from the answers, 9 instead of 5. A season already
    // says when the thing is due, so neither date is kept.
    EXPECT_EQ(ThingDraft::make(fromBase(seasonal, false, Mode::appointment), today),
              (ThingDraft{Rule{seasonal, Mode::appointment, 9}, std::nullopt, std::nullopt}));

    // The base is an appointment and the answers say task. For the user's own thing the answers'
    // mode wins, and a task has no waiting days; once the answers say appointment, the 9 days
    // return.
    ThingAnswers ownTask = fromBase(Schedule::interval(weeks(1)), true, Mode::appointment);
    ownTask.isOwn = true;
    EXPECT_EQ(ThingDraft::make(ownTask, today).rule.typicalWaitDays, 0);
    EXPECT_EQ(ThingDraft::make(ownTask, today).rule.mode, Mode::task);
    ownTask.mode = Mode::appointment;
    EXPECT_EQ(ThingDraft::make(ownTask, today).rule.typicalWaitDays, 9);
}

// The expected date comes from the engine, not from a literal: a tracker started today under the
// same rule and never done must fall due on the same day as the draft. If the engine gives no
// date, today stands in.
TEST(ThingDraft, AsSoonAsPossible) {
    const CalendarDate today = day("2026-03-10");
    const ThingDraft draft = ThingDraft::make(fresh(true, DateAnswer::asap()), today);

    EngineInput input;
    input.today = today;
    input.tracker.id = "draft";
    input.tracker.startDate = today;
    input.tracker.rule = Rule{Schedule::interval(weeks(2)), Mode::task, 0};
    EXPECT_EQ(draft.dueDate, Engine::cycle(input).dueDate.value_or(today));
    EXPECT_EQ(draft.rule, input.tracker.rule);
}

TEST(ThingDraft, NotesAndAnchorKeys) {
    // Each kind of line break becomes a single newline, and blanks and breaks at both ends go. A
    // note with nothing else in it becomes no note at all, not an empty one.
    EXPECT_EQ(cleanedNote(" \n first\r\nsecond\rthird \r\n\t"), "first\nsecond\nthird");
    EXPECT_EQ(cleanedNote(" \r\n \n"), std::nullopt);
    EXPECT_EQ(anchorKey(Schedule::anchor("expiry", DateDuration{}, true)), "expiry");
    // Schedules without an anchor of their own fall back to the key "due".
    EXPECT_EQ(anchorKey(Schedule::once()), "due");
    EXPECT_EQ(anchorKey(Schedule::interval(weeks(1))), "due");
}

TEST(ThingDraft, JSONForms) {
    expectJSONForm(DateAnswer::within(weeks(3)), R"({"way":"within","duration":"P3W"})");
    expectJSONForm(DateAnswer::lastOn(day("2026-01-31")),
                   R"({"way":"lastOn","date":"2026-01-31"})");
    expectJSONForm(DateAnswer::asap(), R"({"way":"asap"})");
    // An unknown way must fail, and the message has to name both the bad value and its key so that
    // the faulty data can be found.
    const JSONDecodingError error = decodingError<DateAnswer>(R"({"way":"soon"})");
    EXPECT_EQ(error.kind, JSONDecodingError::Kind::dataCorrupted);
    EXPECT_NE(std::string(error.what()).find("Unknown way soon"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("\"way\""), std::string::npos);

    expectJSONForm(
        ThingDraft{Rule{Schedule::once(), Mode::task, 0}, std::nullopt, day("2026-01-01")},
        R"({"rule":)" + toJSON(Rule{Schedule::once(), Mode::task, 0}).jsonText() +
            R"(,"lastDone":"2026-01-01"})");
    ThingAnswers answers = fresh(true, DateAnswer::before(day("2026-05-01")));
    answers.base = Rule{Schedule::once(), Mode::task, 0};
    expectJSONForm(answers, R"({"base":)" + toJSON(*answers.base).jsonText() +
                                R"(,"isOwn":false,"hasHistory":false,"comesBack":true,
        "every":"P2W","mode":"task","waitDays":9,
        "date":{"way":"before","date":"2026-05-01"}})");
    // The base and the date are missing here too, yet the error names the waiting days, because
    // those two are optional.
    expectKeyedErrors<ThingAnswers>(
        {{R"({"isOwn":false,"hasHistory":false,"comesBack":true,"every":"P2W","mode":"task"})",
          JSONDecodingError::Kind::keyNotFound, "waitDays"}});
}

} // namespace
} // namespace norvalle
