#pragma once

// The sheet of one thing over a model with calendars read in Paris, as the agenda's
// tests have them (the week of Monday 10 March 2025 shown), for the choose-a-day form:
// events of the work calendar take hours of its days, beeps are counted.

#include "app/pile/ChooseDayForm.hpp"
#include "app/pile/DayHours.hpp"
#include "tests/app/pile/DetailFixture.hpp"

#include <QPushButton>

namespace norvalle {

class ChooseDayFixture : public DetailFixture {
public:
    int beeps = 0;

    void SetUp() override {
        DetailFixture::SetUp();
        views.reset();
        calendars = std::make_shared<MemoryCalendarStore>(zone);
        addCalendars();
        defaults.setString("agenda.main", "norvalle");
        calendar = std::make_unique<CalendarService>(calendars, zone);
        makeModelOn(*calendar);
        model->attachUndoManager(&undo);
        views = std::make_unique<ModelThingViews>(*model);
        QObject::connect(model.get(), &AppModel::beepRequested, [this] { ++beeps; });
    }

    // A Paris wall time of a day in March 2025 (UTC+1).
    static Instant parisTime(const char* dayText, std::int64_t hour, std::int64_t minute = 0) {
        return instantFromSeconds(day(dayText).dayNumber * 86400 + (hour - 1) * 3600 + minute * 60);
    }
    void addEvent(const char* title, Instant start, Instant end) {
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = title;
        event.start = start;
        event.end = end;
        calendars->addSeries(event, {start});
        model->refreshAgenda();
    }
    // Today, Friday 14 March 2025, at a Paris wall time.
    void nowAt(std::int64_t hour, std::int64_t minute) {
        clock.setWall(WallMoment(std::chrono::seconds(day("2025-03-14").dayNumber * 86400 +
                                                      (hour - 1) * 3600 + minute * 60)));
    }

    ChooseDayForm& form() { return *shown<ChooseDayForm>(); }
    const DayHours::Row* row(std::int64_t hour) {
        for (const DayHours::Row& row : form().dayHours()->rows())
            if (row.hour == hour)
                return &row;
        return nullptr;
    }
    std::vector<std::int64_t> freeHours() {
        std::vector<std::int64_t> free;
        for (const DayHours::Row& row : form().dayHours()->rows())
            if (row.button)
                free.push_back(row.hour);
        return free;
    }
};

} // namespace norvalle
