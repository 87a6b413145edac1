#pragma once

// A model whose calendar service reads Paris time, with an undo manager, counted beeps
// and three things: an appointment thing ("t-dentist"), a task ("t-ficus", done on
// 10 March) and an appointment thing booked on 20 March at 09:00 ("t-boiler"). Today
// is Friday 14 March 2025, 10:26 in Paris.

#include "tests/app/model/AppModelFixture.hpp"

namespace norvalle {

class DropsFixture : public AppModelFixture {
public:
    UndoManager undo;
    DayBridge paris{"Europe/Paris"};
    int beeps = 0;

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }
    static WallTime at(std::int64_t hour, std::int64_t minute = 0) {
        return WallTime{hour * 60 + minute};
    }

    void SetUp() override {
        AppModelFixture::SetUp();
        calendars = std::make_shared<MemoryCalendarStore>(zone);
        addCalendars();
        calendar = std::make_unique<CalendarService>(calendars, zone);
        makeModelOn(*calendar);
        model->attachUndoManager(&undo);
        QObject::connect(model.get(), &AppModel::beepRequested, [this] { ++beeps; });
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const Schedule monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
            state.trackers.insert_or_assign(
                "t-dentist", Stamped<Tracker>(ActionFixture::thing("t-dentist", "Dentist", monthly,
                                                                   Mode::appointment),
                                              stamp, device));
            state.trackers.insert_or_assign(
                "t-boiler", Stamped<Tracker>(ActionFixture::thing("t-boiler", "Boiler", monthly,
                                                                  Mode::appointment),
                                             stamp, device));
            state.trackers.insert_or_assign(
                "t-ficus",
                Stamped<Tracker>(ActionFixture::thing("t-ficus", "Ficus", monthly), stamp, device));
            state.occurrences.insert_or_assign(
                "o-done",
                Stamped<OccurrenceRecord>(
                    {"t-ficus", ActionFixture::doneOn("o-done", "2025-03-10", "2025-03-10")}, stamp,
                    device));
        });
        model->applyAction(
            Action{Action::Book{day("2025-03-20"), "09:00", std::nullopt, std::nullopt, false}},
            "t-boiler");
        for (const auto& [id, event] : model->state().events)
            bookingEventIds.insert(id);
        undo.removeAll();
    }

    // The own events the booking of the boiler made.
    std::set<std::string> bookingEventIds;

    // A timed event in Paris time, of `calendarId`.
    AgendaEvent timedEvent(const char* on, std::int64_t from, std::int64_t to,
                           std::string calendarId = OwnAgendaEvents::calendarId) {
        AgendaEvent event;
        event.id = "piece-1";
        event.eventIdentifier = "ev-1";
        event.title = "Concert";
        event.day = day(on);
        event.start = from;
        event.end = std::min<std::int64_t>(to, 1440);
        event.occurrenceStart = calendar->startOn(day(on), 0) + std::chrono::minutes{from};
        event.occurrenceEnd = calendar->startOn(day(on), 0) + std::chrono::minutes{to};
        event.calendarId = std::move(calendarId);
        event.isEditable = true;
        return event;
    }

    // A one-off system event in a calendar of the store, as the agenda shows it.
    AgendaEvent storedEvent(const char* on, std::int64_t from, std::int64_t to,
                            const std::string& calendarId, bool repeating = false) {
        StoreEvent event;
        event.calendarId = calendarId;
        event.title = "Standup";
        event.start = paris.instant(day(on), from / 60, from % 60, 0);
        event.end = paris.instant(day(on), to / 60, to % 60, 0);
        std::vector<Instant> starts = {*event.start};
        if (repeating) {
            event.hasRecurrenceRules = true;
            starts.push_back(*event.start + std::chrono::days{7});
        }
        const std::string identifier = calendars->addSeries(event, starts);
        AgendaEvent shown;
        for (const AgendaEvent& found :
             calendar->events(*event.start - std::chrono::hours{1}, *event.end))
            if (found.eventIdentifier == identifier)
                shown = found;
        return shown;
    }

    // Where the store holds the event now: its start and end as Paris minutes.
    std::pair<std::int64_t, std::int64_t> storedTimes(const std::string& identifier) {
        const std::optional<StoreEvent> event = calendars->event(identifier);
        return {paris.wallTime(*event->start).minutes, paris.wallTime(*event->end).minutes};
    }
};

} // namespace norvalle
