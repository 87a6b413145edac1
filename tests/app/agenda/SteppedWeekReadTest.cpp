// A week stepped to is drawn once, with its calendar events, rather than drawn empty first
// and again when the store answers: the week read ahead at once, one whose reading is
// under way after it; a store that is slow to answer gets a short wait only.
#include "app/agenda/GridBlocks.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <QToolButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SteppedWeekRead : public AgendaFixture {
protected:
    std::vector<std::string> shownTitles(const AgendaView& view) const {
        std::vector<std::string> titles;
        const WeekGrid::Input& input = view.weekGrid()->input();
        for (CalendarDate day : input.days)
            for (const GridBlock& block : input.blocks(day).blocks)
                titles.push_back(block.title);
        return titles;
    }
    static CalendarDate firstShown(const AgendaView& view) {
        return view.weekGrid()->input().days.front();
    }
};

TEST_F(SteppedWeekRead, AWeekSteppedToWaitsForItsEventsAWhileAtMost) {
    addEvent("Standup", parisTime("2025-03-17", 9), parisTime("2025-03-17", 10));
    addEvent("Review", parisTime("2025-03-26", 14), parisTime("2025-03-26", 15));
    addEvent("Party", parisTime("2025-04-02", 18), parisTime("2025-04-02", 20));
    const ViewEnvironment env = environment();
    auto view = makeShownView(env);
    ASSERT_EQ(firstShown(*view), day("2025-03-10"));
    calendars->defersListings = true;

    // The week after the one shown was read ahead: it shows at once, with its events.
    view->nextButton()->click();
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-17"));
    EXPECT_THAT(shownTitles(*view), ElementsAre("Standup"));

    // The week after that is being read ahead: a step there waits for its reading.
    view->nextButton()->click();
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-17")) << "the week waits for its reading";
    EXPECT_TRUE(view->todayButton()->isEnabled()) << "what needs no events does not wait";
    calendars->answerListings();
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-24"));
    EXPECT_THAT(shownTitles(*view), ElementsAre("Review")) << "shown once, with its events";

    // A store that does not answer in time: the week shows without its events, as
    // loading, then with them once they come.
    view->nextButton()->click();
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-24"));
    clock.advance(std::chrono::milliseconds(150));
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-31"));
    EXPECT_THAT(shownTitles(*view), IsEmpty());
    EXPECT_TRUE(view->weekGrid()->input().loading);
    calendars->answerListings();
    settle();
    EXPECT_THAT(shownTitles(*view), ElementsAre("Party"));
    EXPECT_FALSE(view->weekGrid()->input().loading);

    // A week read before shows at once.
    view->previousButton()->click();
    settle();
    EXPECT_EQ(firstShown(*view), day("2025-03-24"));
    EXPECT_THAT(shownTitles(*view), ElementsAre("Review"));
    calendars->answerListings();
}

} // namespace
} // namespace norvalle
