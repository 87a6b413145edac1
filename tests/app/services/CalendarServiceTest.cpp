/*
 * Checks what the calendar service makes of its store's access, listings and accounts, on stores
 * the tests fill and steer by hand. The service turns the store's authorization into granted,
 * denied or not determined, and without granted access its reads give nothing. Access can change
 * after the start, through a request or with a late first listing, and listeners then hear of it
 * in a fixed order. The remaining tests cover how unchanged listings are reused and how an
 * account's kind is chosen.
 */
#include "app/services/CalendarService.hpp"

#include "tests/app/services/ParisCalendar.hpp"
#include "tests/support/services/LateAccessStore.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

// Access to write only counts as denied, because the service has to read events to show them. Not
// determined stays apart from denied, so a caller can tell that the question is still open.
TEST(CalendarAccess, OnlyFullAccessCountsAsGranted) {
    struct Case {
        CalendarAuthorization status;
        CalendarService::Access access;
    };
    for (auto [status, access] :
         {Case{CalendarAuthorization::fullAccess, CalendarService::Access::granted},
          Case{CalendarAuthorization::notDetermined, CalendarService::Access::notDetermined},
          Case{CalendarAuthorization::writeOnly, CalendarService::Access::denied},
          Case{CalendarAuthorization::restricted, CalendarService::Access::denied},
          Case{CalendarAuthorization::denied, CalendarService::Access::denied}}) {
        auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
        store->authorizationStatus = status;
        EXPECT_EQ(CalendarService(store, parisDeviceZone).access(), access);
    }
}

// A store that reads its access where it lists, later than the start waits for it: the
// service starts as not determined, then takes the access of its first listing, told as a
// change with the calendars.
TEST(CalendarAccess, AnAccessReadAfterTheStartComesWithTheFirstListing) {
    auto store = std::make_shared<LateAccessStore>(parisDeviceZone);
    store->storeSources.push_back({"s", "Work", SourceType::local});
    store->storeCalendars.push_back({"c", "Office", "#ff0000", true, "s"});
    store->defaultCalendar = "c";
    CalendarService service(store, parisDeviceZone);
    int changes = 0;
    QObject::connect(&service, &CalendarService::changed, [&] { ++changes; });
    EXPECT_EQ(service.access(), CalendarService::Access::notDetermined);
    EXPECT_FALSE(service.defaultCalendarId());
    // The store keeps the callback of the listing instead of answering, so the test decides when
    // the answer comes. Exactly one listing must be waiting, or the call on the next line would
    // run the wrong one or none.
    ASSERT_EQ(store->answers.size(), 1u);
    store->answers.front()();
    EXPECT_EQ(service.access(), CalendarService::Access::granted);
    EXPECT_EQ(service.defaultCalendarId(), "c");
    // The access and the calendars arrive in a single notice, so a listener never sees one without
    // the other.
    EXPECT_EQ(changes, 1);
}

// The store does hold a source, a calendar and a default, so the empty results come from the
// missing access and not from missing data.
TEST(CalendarAccess, WithoutAccessReadsAreEmpty) {
    auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
    store->authorizationStatus = CalendarAuthorization::writeOnly;
    store->storeSources.push_back({"s", "Work", SourceType::local});
    store->storeCalendars.push_back({"c", "Office", "#ff0000", true, "s"});
    store->defaultCalendar = "c";
    CalendarService service(store, parisDeviceZone);
    EXPECT_TRUE(service.agendaEvents({CalendarDate::parse("2024-03-04")}).empty());
    EXPECT_TRUE(service.accounts().empty());
    EXPECT_FALSE(service.calendarInfo("c"));
    EXPECT_FALSE(service.defaultCalendarId());
    auto now = instantFromSeconds(1'700'000'000);
    EXPECT_TRUE(service.events(now, now + std::chrono::hours{1}).empty());
}

// The completion runs even though the answer amounts to a denial; a caller that waits for it would
// otherwise hang. The access read afterwards is the new status, not the one from the start.
TEST(CalendarAccess, RequestRereadsTheStatusAndAlwaysCompletes) {
    auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
    store->authorizationStatus = CalendarAuthorization::notDetermined;
    store->answerToRequest = CalendarAuthorization::writeOnly;
    CalendarService service(store, parisDeviceZone);
    bool completed = false;
    service.requestAccess([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.access(), CalendarService::Access::denied);
}

// A calendar the store made for the request is told with access already read, before
// the completion runs; a request that made none tells nothing.
TEST(CalendarAccess, ACalendarMadeForTheRequestIsToldBeforeItCompletes) {
    auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
    store->authorizationStatus = CalendarAuthorization::notDetermined;
    store->madeOnRequest = MadeCalendar{"Personal", "/home/ana/.local/share/calendars/personal"};
    CalendarService service(store, parisDeviceZone);
    std::vector<std::string> heard;
    // The expectation inside the handler runs at the moment of the notice, so it fails if the
    // calendar is told before the access is read again. The order of the texts in the list then
    // shows that the completion comes last.
    QObject::connect(&service, &CalendarService::calendarMade, [&](const MadeCalendar& made) {
        EXPECT_EQ(service.access(), CalendarService::Access::granted);
        heard.push_back(made.title + " in " + made.folder);
    });
    service.requestAccess([&] { heard.push_back("completed"); });
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "Personal in /home/ana/.local/share/calendars/personal", "completed"}));

    heard.clear();
    // A second request with access already granted announces no calendar but still completes.
    service.requestAccess([&] { heard.push_back("completed"); });
    EXPECT_EQ(heard, std::vector<std::string>{"completed"}) << "access was granted already";
}

TEST(CalendarAccess, NoticesCountWithoutAHandler) {
    auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
    store->storeCalendars.push_back({"c", "Office", "#ff0000", true, std::nullopt});
    CalendarService service(store, parisDeviceZone);
    StoreEvent event;
    event.calendarId = "c";
    event.start = instantFromSeconds(1'700'000'000);
    event.end = event.start;
    // The event is saved straight to the store, so the count shows that the service hears of
    // changes it didn't make itself.
    ASSERT_TRUE(store->save(event, EventSpan::thisEvent));
    EXPECT_EQ(service.changesReceived(), 1);
}

// The agenda lists its shown week again at every step; a week that did not change comes
// back as the very pieces it gave before, which the agenda then holds without comparing
// them one by one.
TEST(CalendarListings, AWeekListedAgainUnchangedHandsOnTheSamePieces) {
    auto store = std::make_shared<MemoryCalendarStore>(parisDeviceZone);
    store->storeSources.push_back({"s", "Work", SourceType::local});
    store->storeCalendars.push_back({"c", "Office", "#ff0000", true, "s"});
    StoreEvent shift;
    shift.calendarId = "c";
    shift.title = "Night shift";
    shift.start = at("2024-03-04", 22);
    shift.end = at("2024-03-05", 6);
    // Two shifts of eight hours from 22:00 give pieces on three days: 4 March has the first
    // evening, 5 March a morning and an evening, and 6 March the last morning.
    store->addSeries(shift, {at("2024-03-04", 22), at("2024-03-05", 22)});
    CalendarService service(store, parisDeviceZone);
    std::vector<CalendarDate> week;
    for (int offset = 0; offset < 7; ++offset)
        week.push_back(day("2024-03-04").addingDays(offset));
    // The result is handed back through a callback, which this store runs before the request
    // returns; the local it fills is gone once the lambda ends.
    const auto listed = [&] {
        CalendarService::EventsByDay read;
        service.requestAgendaEvents(
            week, [&](CalendarService::EventsByDay events, bool) { read = std::move(events); });
        return read;
    };

    const CalendarService::EventsByDay first = listed();
    ASSERT_EQ(first.size(), 3u);
    const CalendarService::EventsByDay again = listed();
    ASSERT_EQ(again.size(), 3u);
    for (const auto& [day, pieces] : first)
        EXPECT_TRUE(again.at(day).shares(pieces)) << day.description();

    shift.title = "Late shift";
    store->addSeries(shift, {at("2024-03-06", 8)});
    const CalendarService::EventsByDay changed = listed();
    const DayEvents& wednesday = changed.at(day("2024-03-06"));
    // The new event changes the content of 6 March, so that day must get new pieces. Handing on
    // the old ones would hide the event from a caller that only checks for sharing.
    EXPECT_FALSE(wednesday.shares(first.at(day("2024-03-06"))));
    ASSERT_EQ(wednesday.size(), 2u);
    // Pieces of a day are in order of start: the night shift's morning part starts at 0 and the
    // late shift at 480.
    EXPECT_EQ(wednesday[1].title, "Late shift");
}

// Only a calDAV source has its kind read from titles. A local source titled iCloud is still this
// Mac, and an exchange source titled Google is still exchange. The match ignores case and finds
// the word inside a longer title, and the titles of the account's calendars can decide as well.
TEST(AccountKindRule, TypeDecidesBeforeTitle) {
    struct Case {
        SourceType type;
        const char* title;
        std::vector<std::string> calendars;
        AccountKind kind;
    };
    for (auto& [type, title, calendars, kind] :
         std::vector<Case>{{SourceType::exchange, "Google", {}, AccountKind::exchange},
                           {SourceType::local, "iCloud", {}, AccountKind::thisMac},
                           {SourceType::calDAV, "iCloud", {}, AccountKind::iCloud},
                           {SourceType::calDAV, "My Google calendars", {}, AccountKind::google},
                           {SourceType::calDAV, "GMAIL", {}, AccountKind::google},
                           {SourceType::calDAV, "Work", {}, AccountKind::other},
                           {SourceType::calDAV, "", {"Family (iCloud)"}, AccountKind::iCloud},
                           {SourceType::subscribed, "Sports", {}, AccountKind::subscribed}}) {
        EXPECT_EQ(accountKind({"id", title, type}, calendars), kind) << title;
    }
}

} // namespace
} // namespace norvalle
