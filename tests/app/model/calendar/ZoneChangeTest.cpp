// A change of the system's time zone reaches every reader and writer of wall times at
// once: the calendar store and service, the model's own events, its drops and the
// notification centre all read the zone the model adopted.
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/NotificationService.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/FakeTimeNotices.hpp"

namespace norvalle {
namespace {

// Records the wall clock's moment of each notification it shows.
class TimedDisplay : public NotificationDisplay {
public:
    explicit TimedDisplay(const Clock& clock) : clock_(clock) {}
    std::vector<Instant> shownAt;
    bool isAvailable() override { return true; }
    void show(const PendingNotification&, const NotificationPresentation&) override {
        shownAt.push_back(std::chrono::floor<std::chrono::seconds>(clock_.wallNow()));
    }

private:
    const Clock& clock_;
};

// The model over the vdir calendars, hearing the test's zone notices, with the
// application's own notification centre on the virtual clock. In Paris, Tuesday
// 18 March 2025 holds a concert at 16:00 (15:00 UTC) and a whole-day holiday, and
// Wednesday a standup at 09:00.
class ZoneChangeTest : public CalendarMirrorFixture {
protected:
    FakeTimeNotices notices{"Europe/Paris"};
    std::shared_ptr<TimedDisplay> display = std::make_shared<TimedDisplay>(clock);
    std::shared_ptr<LocalNotificationCenter> center;
    std::unique_ptr<NotificationService> service;
    const DayBridge newYork{"America/New_York"};

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        writeCalendarEvent("concert", "Concert", "DTSTART:20250318T150000Z",
                           "DTEND:20250318T160000Z");
        writeCalendarEvent("holiday", "Holiday", "DTSTART;VALUE=DATE:20250318",
                           "DTEND;VALUE=DATE:20250319");
        writeCalendarEvent("standup", "Standup", "DTSTART:20250319T080000Z",
                           "DTEND:20250319T083000Z");
        center = std::make_shared<LocalNotificationCenter>(
            temp / "notifications.json", display, std::shared_ptr<Clock>(&clock, [](Clock*) {}),
            [this] { return zone.zoneId(); });
        service = std::make_unique<NotificationService>(center);
        notifications = service.get();
        timeNotices = &notices;
        makeModel();
    }

    void writeCalendarEvent(const std::string& uid, const std::string& title,
                            const std::string& start, const std::string& end) {
        writeText(family + "/" + uid + ".ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                  "BEGIN:VEVENT\r\nUID:" +
                      uid + "\r\nDTSTAMP:20250101T000000Z\r\n" + start + "\r\n" + end +
                      "\r\nSUMMARY:" + title + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    // Where the grid shows the event in the week of 17 March: its day and start, or
    // its day alone for a whole-day event.
    std::string shown(const std::string& title) const {
        // The week is asked for by reading it; its events come once read.
        model->gridEvents(day("2025-03-17"));
        settle();
        for (CalendarDate on = day("2025-03-17"); on <= day("2025-03-23"); on = on.addingDays(1)) {
            for (const GridEvent& event : model->gridEvents(on))
                if (event.title == title)
                    return on.description() + " " + event.start.text();
            for (const AgendaEvent& event : model->wholeDayEvents(on))
                if (event.title == title)
                    return on.description() + " whole day";
        }
        return "not shown";
    }

    std::optional<AgendaEvent> gridEvent(const std::string& title, CalendarDate on) const {
        model->gridEvents(on);
        settle();
        for (const GridEvent& event : model->gridEvents(on))
            if (event.title == title && event.source)
                return *event.source;
        return std::nullopt;
    }

    static std::string inNewYork(const DayBridge& bridge, Instant moment) {
        return bridge.day(moment).description() + " " + bridge.wallTime(moment).text();
    }
};

TEST_F(ZoneChangeTest, StoreDropAndReminderReadTheZoneTheSystemChangedTo) {
    // An own event made in Paris at the concert's moment, and a thing that is reminded.
    const Instant concert = paris.instant(day("2025-03-18"), 16, 0);
    ASSERT_TRUE(model->saveEvent({"Dinner", concert, concert + std::chrono::hours{1}, false, "",
                                  OwnAgendaEvents::calendarId, std::nullopt},
                                 std::nullopt, CalendarService::Span::thisEvent));
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        const Tracker thing = ActionFixture::thing(
            "t-ficus", "Water the ficus", Schedule::interval(DateDuration::make(0, 1, 0, 0)));
        state.trackers.insert_or_assign("t-ficus", Stamped<Tracker>(thing, stamp, device));
    });
    clock.advance(std::chrono::seconds(1));
    ASSERT_EQ(shown("Concert"), "2025-03-18 16:00");
    ASSERT_EQ(shown("Dinner"), "2025-03-18 16:00");

    notices.newZone("America/New_York");
    clock.advance(std::chrono::seconds(1));
    ASSERT_EQ(zone.zoneId(), "America/New_York") << "the model adopted the notice's zone";

    // Dropped at 10:00 on its own day.
    const std::optional<AgendaEvent> standup = gridEvent("Standup", day("2025-03-19"));
    ASSERT_TRUE(standup);
    model->moveEvent(*standup, day("2025-03-19"), 10 * 60, 10 * 60 + 30);
    const auto stored = calendar->bookingEvent(standup->eventIdentifier, std::nullopt);
    ASSERT_TRUE(stored.isFound());

    // The first reminder, as the model planned it in New York, comes at its wall time
    // there: not a second before.
    std::optional<LocalDateTime> firstFire;
    for (const PendingNotification& pending : center->pendingRequests())
        if (!firstFire || pending.fireAt < *firstFire)
            firstFire = pending.fireAt;
    ASSERT_TRUE(firstFire) << "the refresh planned a reminder";
    const Instant due = newYork.instant(*firstFire);
    EXPECT_EQ(center->nextWake(), due) << "the centre was told of the change";
    clock.advance(due - std::chrono::seconds(1) - clock.wallNow());
    EXPECT_TRUE(display->shownAt.empty()) << "nothing shown at " << inNewYork(newYork, due);
    clock.advance(std::chrono::seconds(2));
    ASSERT_FALSE(display->shownAt.empty());

    const struct {
        const char* label;
        std::string expected;
        std::string found;
    } readings[] = {
        {"a calendar event at 15:00 UTC", "2025-03-18 11:00", shown("Concert")},
        {"an own event at the same moment", "2025-03-18 11:00", shown("Dinner")},
        {"a whole-day calendar event keeps its day", "2025-03-18 whole day", shown("Holiday")},
        {"a drop at 10:00, as stored", "2025-03-19 10:00",
         inNewYork(newYork, stored.value().start)},
        {"the first reminder, as shown", inNewYork(newYork, due),
         inNewYork(newYork, display->shownAt.front())},
    };
    for (const auto& reading : readings)
        EXPECT_EQ(reading.found, reading.expected) << reading.label;
}

} // namespace
} // namespace norvalle
