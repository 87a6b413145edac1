// The agenda reads ahead the periods a step can reach from the one shown, the next and the
// previous of its mode, once the one shown is read: a step lands on what is held and shows
// its events at once. A step elsewhere calls off what it no longer reaches, and a jump
// beyond what is held shows as loading until its reading comes, never as a free period.
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Today is Friday 14 March 2025: an event in the period shown and in each period a step
// reaches from it, each as long as the mode shows.
struct SteppedMode {
    const char* name;
    AgendaMode mode;
    const char* previous;
    const char* shown;
    const char* next;
    std::int64_t hours = 1;
};

const SteppedMode steppedModes[] = {
    {"day", AgendaMode::day, "2025-03-13", "2025-03-14", "2025-03-15"},
    {"week", AgendaMode::week, "2025-03-05", "2025-03-12", "2025-03-19"},
    {"month", AgendaMode::month, "2025-02-12", "2025-03-12", "2025-04-16"},
    // The frieze shows the events of more than a day, from March to February.
    {"year", AgendaMode::year, "2024-06-10", "2025-06-10", "2026-06-10", 48},
};

void PrintTo(const SteppedMode& mode, std::ostream* out) {
    *out << mode.name;
}

class ReadAheadTest : public AppModelFixture {
protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        addCalendars();
    }

    // An event from noon (UTC, so that its day reads alike in every zone).
    void addEvent(const char* on, const char* title, std::int64_t hours = 1) {
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = title;
        event.start = instantFromSeconds(day(on).dayNumber * 86400 + 12 * 3600);
        event.end = *event.start + std::chrono::hours(hours);
        calendars->addSeries(event, {*event.start});
    }

    // The titles of the calendar events the period shown shows.
    std::vector<std::string> titlesShown() const {
        std::vector<std::string> titles;
        if (model->session().agendaMode() == AgendaMode::year) {
            for (const YearEvent& event : model->yearEvents())
                titles.push_back(event.event.title);
            return titles;
        }
        for (const auto& [day, events] : model->visibleEvents())
            for (const AgendaEvent& event : events)
                titles.push_back(event.title);
        return titles;
    }

    // The store's worker answers what was asked, what is read ahead after it included.
    void answerAll() {
        while (calendars->listingsWaiting() > 0)
            calendars->answerListings();
    }
};

class ReadAheadOfEachMode : public ReadAheadTest,
                            public ::testing::WithParamInterface<SteppedMode> {};

TEST_P(ReadAheadOfEachMode, AStepLandsOnWhatWasReadAheadAndShowsItsEventsAtOnce) {
    const SteppedMode& mode = GetParam();
    addEvent(mode.previous, "Previous", mode.hours);
    addEvent(mode.shown, "Shown", mode.hours);
    addEvent(mode.next, "Next", mode.hours);
    makeModel();
    model->session().setAgendaMode(mode.mode);
    // The calendars changed: what is held is read again, the period shown first.
    calendars->defersListings = true;
    model->refreshAgenda();
    EXPECT_EQ(calendars->listingsWaiting(), 1);
    calendars->answerListings();
    ASSERT_THAT(titlesShown(), Contains("Shown"));
    EXPECT_EQ(calendars->listingsWaiting(), 2) << "then the next and the previous period";

    // Each step once the worker has read ahead: forward, back, and back again.
    const struct {
        std::int64_t periods;
        const char* title;
    } steps[] = {{1, "Next"}, {-1, "Shown"}, {-1, "Previous"}};
    for (const auto& step : steps) {
        answerAll();
        model->shiftPeriod(step.periods);
        EXPECT_FALSE(model->holdsShownPeriod()) << "to " << step.title << ": nothing to wait for";
        EXPECT_FALSE(model->isShownPeriodLoading());
        EXPECT_THAT(titlesShown(), Contains(step.title)) << "drawn once, with its events";
        EXPECT_LE(calendars->listingsWaiting(), 1)
            << "to " << step.title << ": at most the period beyond it is asked, ahead";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadAheadOfEachMode, ::testing::ValuesIn(steppedModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadAheadTest, AModeLeftCallsOffWhatItReadAheadAndReadsItAgainOnItsReturn) {
    addEvent("2025-03-19", "After");
    makeModel();
    calendars->defersListings = true;
    model->refreshAgenda();
    calendars->answerListings();
    ASSERT_EQ(calendars->listingsWaiting(), 2) << "the weeks around the one shown";

    model->session().setAgendaMode(AgendaMode::year);
    EXPECT_EQ(calendars->listingsWaiting(), 1) << "the weeks are called off for the year";
    answerAll();
    model->session().setAgendaMode(AgendaMode::week);
    EXPECT_EQ(calendars->listingsWaiting(), 2) << "and read ahead again for the week";
    answerAll();
    model->shiftPeriod(1);
    EXPECT_FALSE(model->holdsShownPeriod());
    EXPECT_THAT(titlesShown(), Contains("After"));
}

TEST_F(ReadAheadTest, AStepCallsOffWhatItNoLongerReachesAndAJumpShowsLoadingUntilItsReading) {
    addEvent("2025-03-05", "Before");
    addEvent("2025-03-26", "Later");
    addEvent("2025-09-10", "Far");
    makeModel();
    calendars->defersListings = true;

    // A step forward reads the week after ahead; two steps back land on the week read
    // ahead before, and call that reading off.
    model->shiftPeriod(1);
    ASSERT_EQ(calendars->listingsWaiting(), 1);
    model->shiftPeriod(-2);
    EXPECT_THAT(titlesShown(), Contains("Before")) << "read ahead from the first week";
    EXPECT_EQ(calendars->listingsWaiting(), 1) << "the week of 24 March is called off";
    answerAll();
    model->session().setFocusDay(day("2025-03-26"));
    EXPECT_TRUE(model->holdsShownPeriod()) << "its reading was called off: it is read now";
    answerAll();
    EXPECT_THAT(titlesShown(), Contains("Later"));

    // A jump far away waits a moment, then shows as loading until its reading comes.
    model->session().setFocusDay(day("2025-09-10"));
    EXPECT_TRUE(model->holdsShownPeriod());
    EXPECT_FALSE(model->isShownPeriodLoading());
    int loadingTold = 0;
    QObject::connect(model.get(), &AppModel::shownPeriodLoadingChanged, [&] { ++loadingTold; });
    clock.advance(std::chrono::milliseconds(150));
    EXPECT_FALSE(model->holdsShownPeriod());
    EXPECT_TRUE(model->isShownPeriodLoading()) << "drawn without its events, marked as loading";
    EXPECT_THAT(titlesShown(), IsEmpty());
    EXPECT_EQ(calendars->listingsWaiting(), 1) << "nothing is read ahead before it";

    // A step from a period loading is drawn at once, loading too.
    model->shiftPeriod(1);
    EXPECT_FALSE(model->holdsShownPeriod());
    EXPECT_TRUE(model->isShownPeriodLoading());
    model->shiftPeriod(-1);
    calendars->answerListings();
    EXPECT_FALSE(model->isShownPeriodLoading()) << "the reading came";
    EXPECT_THAT(titlesShown(), Contains("Far"));
    EXPECT_EQ(loadingTold, 2);
    EXPECT_EQ(calendars->listingsWaiting(), 2) << "then the weeks around it are read ahead";
}

// The days read are held only near those shown: stepped twenty weeks on, the agenda no
// longer holds the first week and reads it again when it is shown again; eight weeks on,
// it still does.
TEST_F(ReadAheadTest, DaysFarFromThoseShownAreLetGoAndReadAgain) {
    addEvent("2025-03-12", "First");
    makeModel();
    calendars->defersListings = true;
    model->refreshAgenda();
    answerAll();
    ASSERT_THAT(titlesShown(), Contains("First"));
    for (int step = 0; step < 8; ++step) {
        model->shiftPeriod(1);
        answerAll();
    }
    model->session().setFocusDay(day("2025-03-12"));
    EXPECT_FALSE(model->holdsShownPeriod()) << "eight weeks on, the first week is held";
    EXPECT_THAT(titlesShown(), Contains("First"));
    answerAll();
    for (int step = 0; step < 20; ++step) {
        model->shiftPeriod(1);
        answerAll();
    }
    model->session().setFocusDay(day("2025-03-12"));
    EXPECT_TRUE(model->holdsShownPeriod()) << "twenty weeks on, it is read again";
    EXPECT_GE(calendars->listingsWaiting(), 1);
    answerAll();
    EXPECT_THAT(titlesShown(), Contains("First"));
}

} // namespace
} // namespace norvalle
