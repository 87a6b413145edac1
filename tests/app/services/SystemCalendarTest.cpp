/*
 * Runs SystemCalendar, which writes, moves, finds and removes an event's copy in a calendar store,
 * through the same cases on a memory store and on vdir folders. Each test writes through the
 * agenda, lets the harness settle so that the store reads what changed on disk, and then looks the
 * copy up or reads the store directly. Lookups need a LiveLook that was asked and answered
 * beforehand. The agenda of the fixture holds one that was asked nothing, so the tests look copies
 * up through the fixture's find.
 */
#include "app/services/SystemCalendar.hpp"

#include "app/services/CalendarService.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/ParisClockChanges.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// An event without a start time is a whole-day one. The zone is left unset, and tests that need
// one set it afterwards.
Event ownEvent(const char* start, std::optional<std::string> startTime, const char* end,
               std::optional<std::string> endTime) {
    Event event;
    event.id = "e1";
    event.title = "Lunch";
    event.place = "Bistro";
    event.note = "Bring the book";
    event.startDate = day(start);
    event.endDate = day(end);
    event.allDay = !startTime;
    event.startTime = std::move(startTime);
    event.endTime = std::move(endTime);
    return event;
}

class SystemCalendarAdapter : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        harness = GetParam().make();
        work = harness->addCalendar("Work", "Office", true);
        service = std::make_unique<CalendarService>(harness->store(), parisDeviceZone);
        writing = std::make_unique<CallerWriting>(*harness->store());
        agenda = std::make_unique<SystemCalendar>(*writing, paris, 60, unasked);
    }

    // The lookup answered from a live look of the store as it is now, as a pass asks it.
    CopyPass::Found find(const std::optional<std::string>& localId,
                         const std::optional<std::string>& uid,
                         const std::optional<std::string>& calendarId) {
        // The order matters: the question is put to the look, the service answers it, and then a
        // SystemCalendar made on the answered look is asked with the same three ids.
        LiveLook look;
        look.ask({localId, uid, calendarId});
        look = service->lookNow(std::move(look));
        return SystemCalendar(*writing, paris, 60, look).find(localId, uid, calendarId);
    }

    // Writes the event to the work calendar and finds it again by its local id alone. A copy that
    // is not found fails the test and comes back empty, so the caller's own checks still run.
    CopyPass::Copy written(const Event& event) {
        auto result = agenda->write(event, work);
        EXPECT_TRUE(result.has_value());
        EXPECT_EQ(result->calendarId, work);
        harness->settle();
        auto found = find(result->localId, std::nullopt, std::nullopt);
        EXPECT_TRUE(found.copy.has_value());
        return found.copy.value_or(CopyPass::Copy{});
    }

    // Members are destroyed in reverse order, so the agenda goes before the look, the writing and
    // the service it was built from, and the harness goes last. Keep this order when adding a
    // field.
    std::unique_ptr<StoreHarness> harness;
    std::unique_ptr<CalendarService> service;
    std::unique_ptr<StoreWriting> writing;
    const LiveLook unasked{};
    std::unique_ptr<SystemCalendar> agenda;
    std::string work;
};

TEST_P(SystemCalendarAdapter, WritesTimedAndWholeDayCopies) {
    auto timed = ownEvent("2024-03-05", "12:30", "2024-03-05", "13:45");
    auto copy = written(timed);
    EXPECT_EQ(copy.date, day("2024-03-05"));
    EXPECT_EQ(copy.time, "12:30");
    ASSERT_TRUE(copy.modifiedAt.has_value());
    // Twenty-four characters ending in Z fit a UTC stamp with milliseconds, such as
    // 2024-03-05T12:30:00.000Z.
    EXPECT_EQ(copy.modifiedAt->size(), 24u);
    EXPECT_EQ(copy.modifiedAt->back(), 'Z');
    // The end is held in minutes from midnight: 13:45 is 825.
    EXPECT_EQ(
        service->events(paris.startOfDay(day("2024-03-05")), paris.startOfDay(day("2024-03-06")))
            .at(0)
            .end,
        13 * 60 + 45);

    // Times are meant in the event's own zone: 12:30 in New York is 18:30 in Paris.
    timed.tz = "America/New_York";
    EXPECT_EQ(written(timed).time, "18:30");

    // The end date of a whole-day event is its last day, so an event from the 8th to the 8th has
    // one piece on the 8th and none on the 9th.
    auto wholeDay = written(ownEvent("2024-03-08", std::nullopt, "2024-03-08", std::nullopt));
    EXPECT_EQ(wholeDay.date, day("2024-03-08"));
    EXPECT_FALSE(wholeDay.time.has_value());
    auto pieces = service->agendaEvents({day("2024-03-08"), day("2024-03-09")});
    EXPECT_EQ(pieces[day("2024-03-08")].size(), 1u);
    EXPECT_TRUE(pieces[day("2024-03-09")].empty());

    EXPECT_FALSE(agenda->write(timed, "no such calendar"));
}

TEST_P(SystemCalendarAdapter, MovesToAReadableTimeOrToTheWholeDay) {
    struct Case {
        std::optional<std::string> time;
        std::optional<std::string> expected;
    };
    // One event is moved through all six in turn. 9:05 is padded to 09:05, and from 24:00 on the
    // times are unreadable or missing, which turns the timed event into a whole-day one.
    const Case cases[] = {
        {"9:05", "09:05"},      {"14:00", "14:00"},           {"24:00", std::nullopt},
        {"9.05", std::nullopt}, {std::nullopt, std::nullopt}, {"9:5:0", std::nullopt}};
    auto localId =
        agenda->write(ownEvent("2024-03-05", "12:30", "2024-03-05", "13:00"), work)->localId;
    for (auto& c : cases) {
        ASSERT_TRUE(agenda->move(localId, day("2024-03-12"), c.time)) << c.time.value_or("-");
        harness->settle();
        auto copy = find(localId, std::nullopt, std::nullopt).copy;
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->date, day("2024-03-12"));
        EXPECT_EQ(copy->time, c.expected) << c.time.value_or("-");
    }
    EXPECT_FALSE(agenda->move("gone", day("2024-03-12"), "10:00"));
}

TEST_P(SystemCalendarAdapter, CopiesAtAClockChangeStartAtTheMomentTheWallTimeReads) {
    for (const auto& change : parisClockChanges::cases) {
        const std::string wall = formatTimeOfDay(change.minutes);
        auto event = ownEvent(change.day, wall, change.day, "05:00");
        event.tz = parisClockChanges::zone;
        auto written = agenda->write(event, work);
        ASSERT_TRUE(written) << change.label;
        harness->settle();
        EXPECT_EQ(harness->store()->event(written->localId)->start, change.moment)
            << "written: " << change.label;

        // Moving the copy away to a June noon first means that the second move has to work the
        // wall time out again, instead of finding the start already right.
        ASSERT_TRUE(agenda->move(written->localId, day("2025-06-01"), "12:00"));
        ASSERT_TRUE(agenda->move(written->localId, change.date(), wall));
        harness->settle();
        EXPECT_EQ(harness->store()->event(written->localId)->start, change.moment)
            << "moved: " << change.label;
    }
}

TEST_P(SystemCalendarAdapter, TellsAMissingCopyFromAMissingCalendar) {
    auto other = harness->addCalendar("Work", "Side", true);
    auto written = agenda->write(ownEvent("2024-03-05", "12:30", "2024-03-05", "13:00"), other);
    ASSERT_TRUE(written);
    harness->settle();

    // Found by its shared id, in another calendar than the one recorded.
    auto found = find(std::string("gone"), written->uid, std::string("nowhere"));
    ASSERT_TRUE(found.copy);
    EXPECT_EQ(found.copy->calendarId, other);
    EXPECT_TRUE(found.calendarVisible);

    // With the copy gone, the recorded calendar decides the answer: work is still there, so just
    // the copy is missing, while an unknown calendar or none at all gives calendarVisible false.
    agenda->remove(written->localId);
    harness->settle();
    found = find(written->localId, written->uid, work);
    EXPECT_FALSE(found.copy);
    EXPECT_TRUE(found.calendarVisible);
    EXPECT_EQ(find(written->localId, written->uid, std::string("deleted")),
              (CopyPass::Found{std::nullopt, false}));
    EXPECT_EQ(find(std::nullopt, std::nullopt, std::nullopt),
              (CopyPass::Found{std::nullopt, false}));
    EXPECT_NO_THROW(agenda->remove(written->localId)); // gone already: removed
}

TEST_P(SystemCalendarAdapter, AStoreThatCannotLookOrRemoveIsAnError) {
    // The calendar is made read-only, so its event is there but cannot be removed. That has to
    // throw, unlike removing an event that is already gone, which counts as done.
    auto holidays = harness->addCalendar("Work", "Holidays", false);
    auto fixed =
        harness->addWeekly(holidays, "Bank holiday", paris.instant(day("2024-03-04"), 9, 0, 0),
                           std::chrono::minutes{60}, 1);
    harness->settle();
    EXPECT_THROW(agenda->remove(fixed), SystemAgendaError);

    auto written = agenda->write(ownEvent("2024-03-05", "12:30", "2024-03-05", "13:00"), work);
    ASSERT_TRUE(written);
    EXPECT_THROW(agenda->find(written->localId, written->uid, work), SystemAgendaError)
        << "a lookup the pass did not ask decides nothing";
    // A failed read must not look like a missing copy. The adapter's find throws here, while the
    // service answers with a lookup that carries the reason.
    harness->breakReads();
    EXPECT_THROW(find(std::string("gone"), written->uid, work), SystemAgendaError);
    // The service's own lookup tells it could not look, with the reason.
    auto lookup = service->bookingEvent(std::string("gone"), written->uid);
    EXPECT_TRUE(lookup.couldNotLook());
    EXPECT_FALSE(lookup.reason().empty());
}

// Each TEST_P above runs once per store kind, and the kind's name becomes the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Stores, SystemCalendarAdapter,
    testing::Values(StoreKind{"memory", [] { return memoryHarness(parisDeviceZone); }},
                    StoreKind{"vdir", [] { return vdirHarness(parisDeviceZone); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace norvalle
