/*
 * Runs an AppModel over a test calendar store and checks how the agenda's events are loaded, held
 * and shown. What the start should find, such as events, access or defaults, is set before
 * makeModel; an event added to the store later shows once a refresh reads it. Results are read
 * back through the model and its session, while counters on the store and on signals show how much
 * work a change caused. Today is Friday 14 March 2025 unless a test overrides it.
 */
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/services/LateAccessStore.hpp"

#include <QCoreApplication>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

Instant noonUtc(const char* text) {
    // Days count from 1970-01-01 as day 0, so 2025-03-12 is day 20159 and its noon is 20159 *
    // 86400 + 43200 = 1741780800 seconds.
    return instantFromSeconds(day(text).dayNumber * 86400 + 12 * 3600);
}

class AppModelAgendaTest : public AppModelFixture {
protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        // No model is made here, because tests still have to set the events, access or defaults
        // that its start reads.
        addCalendars();
    }

    // A one-hour event at noon (UTC, so that its day reads alike in every zone).
    std::string addEvent(const char* on, const std::string& calendarId, const char* title) {
        StoreEvent event;
        event.calendarId = calendarId;
        event.title = title;
        event.start = noonUtc(on);
        event.end = *event.start + std::chrono::hours(1);
        return calendars->addSeries(event, {*event.start});
    }

    // The id doubles as the title, so titlesOn can look for it. The end date is inclusive: a trip
    // from the 13th to the 14th shows on both days. Committing the same id again replaces the
    // event.
    void commitOwnEvent(const char* id, const char* from, const char* to) {
        model->commit([=](GlobalState& state, const std::string& stamp, const std::string& device) {
            Event event;
            event.id = id;
            event.title = id;
            event.allDay = true;
            event.startDate = day(from);
            event.endDate = day(to);
            state.events.insert_or_assign(id, Stamped<Event>(event, stamp, device));
        });
    }

    std::vector<std::string> titlesOn(const char* on) {
        std::vector<std::string> titles;
        // A day without events may have no entry in the map, so a missing key reads as no titles.
        // The model's order is kept, which lets ElementsAre check the order too.
        auto found = model->visibleEvents().find(day(on));
        if (found != model->visibleEvents().end())
            for (const AgendaEvent& event : found->second)
                titles.push_back(event.title);
        return titles;
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(AppModelAgendaTest, TheStartLoadsTheWeekAndAModeOrFocusWriteReadsOnlyWhatIsNotHeld) {
    addEvent("2025-03-12", "cal-work", "Dentist");
    makeModel();
    // The map counts days that have events, not days read: the whole week is loaded, yet one event
    // makes one entry.
    EXPECT_EQ(model->visibleEvents().size(), 1u);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist"));

    addEvent("2025-03-13", "cal-work", "Standup");
    // The store now holds an event the model has not heard of. The count is taken before the mode
    // write, so an unchanged count proves the week came from what was already held.
    const int asked = calendars->listingsAsked;
    model->session().setAgendaMode(AgendaMode::week);
    EXPECT_EQ(calendars->listingsAsked, asked)
        << "a week read since the calendars last changed is not asked for again";
    model->refreshAgenda();
    EXPECT_THAT(titlesOn("2025-03-13"), ElementsAre("Standup")) << "a change told reads it again";
    model->session().setFocusDay(std::nullopt);
    EXPECT_EQ(model->visibleEvents().size(), 2u);

    model->session().setAgendaMode(AgendaMode::month);
    EXPECT_EQ(model->monthGridDays().size(), 42u);
    model->session().setAgendaMode(AgendaMode::year);
    EXPECT_THAT(model->visibleEvents(), IsEmpty());
    model->session().setAgendaMode(AgendaMode::day);
    EXPECT_THAT(model->visibleEvents(), IsEmpty()) << "Friday has no event";
    EXPECT_TRUE(model->showsTimeGrid());
}

// A calendar disk too slow for the start's wait: the model starts without access, on the
// demo week, and takes the access and the events with the calendars' first listing.
TEST_F(AppModelAgendaTest, AnAccessReadAfterTheStartReachesTheModelWithTheCalendars) {
    auto late = std::make_shared<LateAccessStore>(zone);
    // The late store takes over the fixture's accounts, calendars and default calendar, so that
    // cal-work can become the main agenda once access arrives. The event is built by hand because
    // addEvent writes to the fixture's own store.
    late->storeSources = calendars->storeSources;
    late->storeCalendars = calendars->storeCalendars;
    late->defaultCalendar = calendars->defaultCalendar;
    StoreEvent dentist;
    dentist.calendarId = "cal-work";
    dentist.title = "Dentist";
    dentist.start = noonUtc("2025-03-12");
    dentist.end = *dentist.start + std::chrono::hours(1);
    late->addSeries(dentist, {*dentist.start});
    CalendarService service(late, zone);
    makeModelOn(service);
    EXPECT_EQ(model->agendaAccess(), CalendarService::Access::notDetermined);
    EXPECT_TRUE(model->showsDemoAgenda());

    ASSERT_EQ(late->answers.size(), 1u);
    late->answers.front()();
    // No event loop runs during a test, so queued deliveries need this call before the model can
    // be asked about the access.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->agendaAccess(), CalendarService::Access::granted);
    EXPECT_FALSE(model->showsDemoAgenda());
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist"));
    EXPECT_EQ(model->mainAgendaCalendarId(), "cal-work");
    // The model must go before the local service it was made on, which is destroyed when this test
    // returns, ahead of the fixture's members.
    model.reset();
}

TEST_F(AppModelAgendaTest, StepsWhileAListingIsUnderWayListOnlyTheLastWeekAfterIt) {
    addEvent("2025-03-12", "cal-work", "Dentist");
    addEvent("2025-04-16", "cal-work", "Later");
    // Set before the model is made, so that the start's own listing is the one left unanswered.
    calendars->defersListings = true;
    makeModel();
    const int atStart = calendars->listingsAsked;
    EXPECT_TRUE(model->visibleEvents().empty()) << "nothing is read until the store answers";
    // Five weeks on from 14 March is 18 April, whose week, 14 to 20 April, holds the event of the
    // 16th. The four weeks passed on the way must cost no listing.
    for (int step = 0; step < 5; ++step)
        model->shiftPeriod(1);
    EXPECT_EQ(calendars->listingsAsked, atStart) << "the steps wait for the listing under way";

    // This answers the listing of the first week; the one the model asks for in response stays
    // open until the next call, which is why two calls are needed.
    calendars->answerListings();
    EXPECT_EQ(calendars->listingsAsked, atStart + 1) << "then the last week shown, alone";
    EXPECT_TRUE(model->visibleEvents().empty()) << "the first week's answer is held, not shown";
    calendars->answerListings();
    EXPECT_THAT(titlesOn("2025-04-16"), ElementsAre("Later"));

    // Back on the first week, what was read shows at once, before the store answers.
    model->session().setFocusDay(std::nullopt);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist"));
}

TEST_F(AppModelAgendaTest, OwnEventsJoinTheDaysAndAChangeOfThemReloads) {
    makeModel();
    // The counter has to be bound by reference, as a copy would stay at its first value. Counting
    // begins after makeModel, so the loads of the start are left out.
    int& reloads = count(&AppModel::visibleEventsChanged);
    commitOwnEvent("trip", "2025-03-13", "2025-03-14");
    EXPECT_EQ(reloads, 1);
    EXPECT_THAT(titlesOn("2025-03-13"), ElementsAre("trip"));
    EXPECT_THAT(titlesOn("2025-03-14"), ElementsAre("trip"));
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        state.settings.insert_or_assign("share.name", Stamped<std::string>("Lea", stamp, device));
    });
    EXPECT_EQ(model->shareName(), "Lea");
    calendars->storeCalendars.clear(); // a reload now would drop nothing but is not due
    EXPECT_EQ(reloads, 1) << "a change elsewhere in the state does not reload";
}

TEST_F(AppModelAgendaTest, HiddenCalendarsAndAccountsSpareTheMainAgenda) {
    addEvent("2025-03-12", "cal-work", "Standup");
    addEvent("2025-03-12", "cal-family", "Dinner");
    makeModel();
    // The second argument is the wanted state and not a flip: false hides and true shows. Hiding
    // the main agenda's calendar has no visible effect, and hiding its account removes Dinner but
    // leaves Standup.
    model->toggleHiddenCalendar("cal-work", false);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Standup", "Dinner"))
        << "cal-work is the main agenda";
    model->toggleHiddenSource("s", false);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Standup"));
    model->toggleHiddenSource("s", true);
    model->toggleHiddenCalendar("cal-family", false);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Standup"));
    model->toggleHiddenCalendar("cal-family", true);
    model->toggleHiddenCalendar("cal-work", true);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Standup", "Dinner"));
    EXPECT_EQ(defaults.textList("agenda.hiddenCalendars"), std::vector<std::string>{})
        << "the last one shown again leaves an empty list";
}

TEST_F(AppModelAgendaTest, NavigationFollowsTodayAgainOnItsPeriod) {
    makeModel();
    // With no focus day in the session, focusedDay falls back to today. That is why stepping back
    // onto today's week clears the focus instead of storing the 14th.
    EXPECT_EQ(model->focusedDay(), day("2025-03-14"));
    model->shiftPeriod(1);
    EXPECT_EQ(model->session().focusDay(), day("2025-03-21"));
    EXPECT_FALSE(model->isShowingToday());
    model->shiftPeriod(-1);
    EXPECT_EQ(model->session().focusDay(), std::nullopt);
    model->session().setAgendaMode(AgendaMode::year);
    // From today the year steps to 2024-03-01 and back to 2025-03-01. The date stays stored even
    // though its window holds today.
    model->shiftPeriod(-1);
    model->shiftPeriod(1);
    EXPECT_EQ(model->session().focusDay(), day("2025-03-01")) << "a year is never cleared";
    EXPECT_TRUE(model->isShowingToday()) << "yet the today command sees this month";
    model->openDay(day("2025-03-14"));
    EXPECT_EQ(model->session().focusDay(), std::nullopt);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::day);
    model->openDay(day("2025-04-02"));
    EXPECT_EQ(model->session().focusDay(), day("2025-04-02"));
}

TEST_F(AppModelAgendaTest, TheTodayOverrideIsTheFocusedDayWithTheRealTimeOfDay) {
    defaults.setString("today", "2025-06-02");
    makeModel();
    EXPECT_EQ(model->focusedDay(), day("2025-06-02"));
    // The date comes from the override and 10:26 from the fixture's clock, as 626 minutes since
    // midnight. 2 June 2025 is a Monday, so it also opens its week.
    EXPECT_EQ(model->now(), (LocalDateTime{day("2025-06-02"), 10 * 60 + 26}));
    EXPECT_EQ(model->weekDays().front(), day("2025-06-02"));
}

TEST_F(AppModelAgendaTest, SwitchingScreensEmptiesTheSearchButTheSameScreenKeepsIt) {
    makeModel();
    model->session().setSearch("ficus");
    // This relies on the agenda being the screen shown at the start, which makes it a write of the
    // same value.
    model->session().setScreen(Screen::agenda);
    EXPECT_EQ(model->session().search(), "ficus");
    model->session().setScreen(Screen::todo);
    EXPECT_EQ(model->session().search(), "");
}

TEST_F(AppModelAgendaTest, TheDemoAgendaShowsWithoutAccessUntilTheUserHasAnEventOfTheirOwn) {
    calendars->authorizationStatus = CalendarAuthorization::denied;
    makeModel();
    EXPECT_TRUE(model->showsDemoAgenda());
    commitOwnEvent("mine", "2025-03-14", "2025-03-14");
    EXPECT_FALSE(model->showsDemoAgenda());
    calendars->authorizationStatus = CalendarAuthorization::fullAccess;
    makeModel();
    EXPECT_FALSE(model->showsDemoAgenda());
}

TEST_F(AppModelAgendaTest, CalendarTitlesAreMaskedWhileCapturedButDemoTitlesNever) {
    addEvent("2025-03-12", "cal-work", "Dentist");
    makeModel();
    model->setMaskedForCapture(true);
    const auto blocks = model->gridEvents(day("2025-03-12"));
    ASSERT_EQ(blocks.size(), 1u);
    // Masking changes the title of the block and not the event behind it, so the real title is
    // still there through source.
    EXPECT_EQ(blocks[0].title, englishTexts().phrases().text("agenda.busy"));
    EXPECT_EQ(blocks[0].source->title, "Dentist");

    calendars->authorizationStatus = CalendarAuthorization::denied;
    makeModel();
    // Weekday 3 is a Wednesday, which 12 March 2025 is; 540 and 555 are minutes since midnight, so
    // 9:00 to 9:15. The demo id is put together from the date and the title.
    model->setWeeklyAgenda({{"Standup", 3, WallTime{540}, WallTime{555}}});
    model->setMaskedForCapture(true);
    const auto demo = model->gridEvents(day("2025-03-12"));
    ASSERT_EQ(demo.size(), 1u);
    EXPECT_EQ(demo[0].id, "demo-2025-03-12-Standup");
    EXPECT_EQ(demo[0].title, "Standup");
}

TEST_F(AppModelAgendaTest, TheMainAgendaChoiceIsStoredOnEveryWrite) {
    makeModel();
    int& changes = count(&AppModel::mainAgendaChoiceChanged);
    model->setMainAgendaChoice(MainAgendaChoice::norvalle());
    EXPECT_EQ(defaults.string("agenda.main"), "norvalle");
    EXPECT_EQ(model->agendaPlace(),
              (AgendaPlace::Place{"calendar", englishTexts().phrases().text("place.norvalle")}));
    model->setMainAgendaChoice(MainAgendaChoice::calendar("cal-family"));
    EXPECT_EQ(defaults.string("agenda.main"), "cal-family");
    model->setMainAgendaChoice(MainAgendaChoice::systemDefault());
    // The system default is stored as the absence of the key, while the other two choices are
    // stored as text: a fixed word or the calendar's id.
    EXPECT_EQ(defaults.string("agenda.main"), std::nullopt);
    EXPECT_EQ(changes, 3);
}

TEST_F(AppModelAgendaTest, TheYearModeLoadsTheFriezeAndOtherModesEmptyIt) {
    makeModel();
    commitOwnEvent("holiday", "2025-08-04", "2025-08-10");
    model->session().setAgendaMode(AgendaMode::year);
    // A run of seven days becomes one entry with an inclusive first and last day. The window
    // starts on 1 March 2025, the month of today, so August lies within it.
    ASSERT_EQ(model->yearEvents().size(), 1u);
    EXPECT_EQ(model->yearEvents()[0].first, day("2025-08-04"));
    EXPECT_EQ(model->yearEvents()[0].last, day("2025-08-10"));
    model->session().setAgendaMode(AgendaMode::month);
    EXPECT_THAT(model->yearEvents(), IsEmpty());
}

} // namespace
} // namespace norvalle
