/*
 * Checks the sentence that tells when a thing will come back after a list of actions, and how it
 * is joined to a message. Each case pairs an engine input, with today fixed at 2025-03-14, with
 * the actions about to be taken. No sentence is a valid answer: it is expected when there is no
 * action, no day to tell, or a refused action.
 */
#include "app/model/state/ComingBackSentence.hpp"

#include "app/model/state/ActionToast.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

EngineInput inputFor(Schedule schedule, std::vector<Occurrence> occurrences = {},
                     std::map<std::string, CalendarDate> anchors = {}) {
    Tracker tracker = ActionFixture::thing("t", "Thing", std::move(schedule));
    return EngineInput{day("2025-03-14"), tracker, std::move(occurrences), std::move(anchors),
                       LocalDateTime{day("2025-03-14"), 600}};
}

TEST(ComingBackSentence, TellsByScheduleAndByTheLastAction) {
    // The two lengths also show the two forms of date. A month on from March 14 is told with its
    // day, a year on only as month and year.
    const auto monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    const auto yearly = Schedule::interval(DateDuration::make(1, 0, 0, 0));
    // Used by the replan case, which undoes "o1" and books March 25. The sentence counts one month
    // from that booking, April 25, and not from the undone date in February.
    Occurrence done = ActionFixture::doneOn("o1", "2025-02-10", "2025-02-10");
    struct Case {
        const char* name;
        EngineInput input;
        std::vector<Action> actions;
        std::optional<std::string> sentence;
    } cases[] = {
        {"no action", inputFor(monthly), {}, std::nullopt},
        {"once thing done",
         inputFor(Schedule::once()),
         {Action::complete()},
         "It will not come back afterwards."},
        {"once thing booked",
         inputFor(Schedule::once()),
         {Action::book(day("2025-03-20"))},
         std::nullopt},
        {"anchored without renew done",
         inputFor(Schedule::anchor("k", DateDuration{}, false), {}, {{"k", day("2025-03-01")}}),
         {Action::complete()},
         "It will not come back afterwards."},
        // It comes back, but only once a new anchor date is given: no day to tell, and
        // never "will not come back".
        {"anchored with renew done",
         inputFor(Schedule::anchor("k", DateDuration::make(0, 1, 0, 0), true), {},
                  {{"k", day("2025-03-01")}}),
         {Action::complete()},
         std::nullopt},
        {"monthly done",
         inputFor(monthly),
         {Action::complete()},
         "It comes back on April\u00a014."},
        {"yearly done",
         inputFor(yearly),
         {Action::complete()},
         "It comes back in March\u00a02026."},
        {"monthly booked",
         inputFor(monthly),
         {Action::book(day("2025-03-20"))},
         "Then on April\u00a020."},
        {"yearly booked",
         inputFor(yearly),
         {Action::book(day("2025-03-20"))},
         "Then in March\u00a02026."},
        {"a replan is judged on its booking",
         inputFor(monthly, {done}),
         {Action::notDone("o1"), Action::book(day("2025-03-25"))},
         "Then on April\u00a025."},
        {"a refused proposal",
         inputFor(monthly),
         {Action::complete(day("2025-03-20"))},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comingBackSentence(englishTexts(), c.actions, c.input), c.sentence);
    }
}

TEST(ComingBackSentence, JoinsAfterAMessageWithOneSpaceOrAFullStop) {
    // The message already ends in a full stop, so only a space is added. The stop inside the
    // quoted name plays no part; the second case, which lacks the last one, gets it added.
    EXPECT_EQ(withSentence("“Dr.” done.", std::string("Then in May.")), "“Dr.” done. Then in May.");
    EXPECT_EQ(withSentence("“A” done", std::string("Then in May.")), "“A” done. Then in May.");
    EXPECT_EQ(withSentence("“A” done.", std::nullopt), "“A” done.");
}

} // namespace
} // namespace norvalle
