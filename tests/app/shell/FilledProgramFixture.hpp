#pragma once

// The program's window, in English or French, at its first size or its least (960 x 480,
// taller where a larger text needs it),
// over a person's things and calendars in the week of Monday 10 March: things in every
// state in the pile (late since December, due, to book, booked, done in the week, planned
// once; each once thing done once, so that its card shows the once pill) with one card
// opened, the backup offer; short blocks on the hour and past it, a booked appointment, a
// Wednesday afternoon too crowded for its events and a crowded Thursday morning, an
// event set in another time zone, more whole-day events than their lane shows, a holiday
// running past both ends of the week, a weekly series, and a daily series running three
// years in another calendar beside one whose occurrences each last three years. The desktop's text
// can grow by its scaling, as the portal tells it, or by its font.

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/TestTexts.hpp"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTabWidget>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace norvalle {

class FilledProgramFixture : public ProgramWindowFixture {
protected:
    // The calendars and the offer are told before the model is made, the window made
    // after it: `beforeModel` runs first and `beforeShown` once the window is made.
    void setUp(const std::function<void()>& beforeModel = {},
               const std::function<void()>& beforeShown = {}) {
        keepDesktopFont();
        texts = &textsIn(language);
        addCalendars();
        // The offer shows from the first thing on.
        backupOffer = {1, {7, 30}};
        if (beforeModel)
            beforeModel();
        ShellViewFixture::SetUp();
        makeProgram(beforeShown);
        if (leastWindow) {
            program->window().resize(program->window().minimumSize());
            settle();
            // Taller than 960 x 480 where a larger text needs it for the hours of the week.
            ASSERT_EQ(program->window().size(), program->window().minimumSize());
            ASSERT_EQ(program->window().width(), 960);
        }
        fill();
    }

    // The desktop's text `scaling` times the usual: by a font that many times the usual
    // size, else by the portal's text scaling, which the look takes.
    void growDesktopText(double scaling, bool byFont) {
        if (byFont) {
            setDesktopFontSize(usualDesktopPointSize * scaling);
        } else {
            program->look().setType(desktopTypeScale(QApplication::font(), scaling));
        }
        settle();
    }

    void fill() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const auto store = [&](Tracker thing, CalendarDate started,
                                   const std::vector<Occurrence>& occurrences) {
                thing.startDate = started;
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
                setOccurrences(state, thing.id, occurrences, stamp, device);
            };
            const auto every = [](std::int64_t months, std::int64_t weeks) {
                return Schedule::interval(DateDuration::make(0, months, weeks, 0));
            };
            using Thing = ActionFixture;
            // Weekly, last done late in November: late since December.
            store(Thing::thing("t-plants", "Water the plants on the balcony", every(0, 1)),
                  day("2024-10-01"), {Thing::doneOn("o-plants-1", "2024-11-24")});
            store(Thing::thing("t-dentist", "Dentist", Schedule::once(), Mode::appointment),
                  day("2025-01-01"), {});
            store(Thing::thing("t-passport", "Passport renewal at the town hall", Schedule::once()),
                  day("2025-01-01"), {});
            // Yearly, due in the coming days.
            store(Thing::thing("t-boiler", "Service the boiler before the winter", every(12, 0)),
                  day("2023-03-01"), {Thing::doneOn("o-boiler-1", "2024-03-20")});
            // An appointment to book, late: its card is the one opened.
            store(Thing::thing("t-optician", "Eye test at the optician", every(12, 0),
                               Mode::appointment),
                  day("2023-01-01"), {Thing::doneOn("o-optician-1", "2024-02-10", "2024-02-10")});
            // Monthly, done on Tuesday of the week shown.
            store(Thing::thing("t-filter", "Change the cooker hood filter", every(1, 0)),
                  day("2024-01-01"), {Thing::doneOn("o-filter-1", "2025-03-11", "2025-03-11")});
            store(Thing::thing("t-bins", "Take the bins out", every(0, 1)), day("2024-06-01"),
                  {Thing::doneOn("o-bins-1", "2025-03-07")});
        });
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "11:00"), "t-dentist"));
        addEvent("Standup", "2025-03-10", 9, 0, 20);
        addEvent("Call with the bank about the loan", "2025-03-10", 9, 30, 20);
        addEvent("Design review", "2025-03-11", 10, 0, 30);
        addEvent("Coffee", "2025-03-11", 10, 45, 15);
        for (const char* title : {"Planning", "Budget", "Hiring", "Retro", "Roadmap", "Sync"})
            addEvent(title, "2025-03-12", 14, 0, 60);
        for (const char* title : {"Interviews", "Supplier visit", "Quarterly figures"})
            addEvent(title, "2025-03-13", 10, 0, 90);
        for (const char* title : {"Conference", "Holiday", "Fair", "Move"})
            addEvent(title, "2025-03-14", 0, 0, 0);
        // Set in New York at 10:40 there, 15:40 here.
        addEvent("Call with the New York office", "2025-03-13", 15, 40, 50);
        // A holiday from the Saturday before to the Monday after.
        addSeries({"cal-holidays", "Ski holiday with the cousins", "2025-03-08", 0, 0, 9 * 1440}, 1,
                  1);
        // Every Tuesday evening since September.
        addSeries({"cal-family", "Yoga", "2024-09-03", 18, 30, 60}, 30, 7);
        // Every morning for three years.
        addSeries({"cal-family", "Vitamins", "2024-01-01", 8, 0, 15}, 3 * 365, 1);
        // Daily since January, each occurrence lasting three years: one long series that
        // overlaps itself.
        addSeries({"cal-family", "Garden allotment", "2025-01-15", 7, 30, 1095 * 1440}, 60, 1);
        model->session().setAgendaMode(AgendaMode::week);
        model->session().setChosenTrackerId("t-optician");
        settle();
    }

    // An event, whole-day when it starts at midnight and lasts whole days, that comes back
    // `count` times, every `everyDays` days.
    struct SeriesEvent {
        const char* calendarId;
        const char* title;
        const char* date;
        int hour;
        int minute;
        int minutes;
    };
    void addSeries(const SeriesEvent& series, int count, int everyDays) {
        const Instant first = parisWall(day(series.date), series.hour, series.minute);
        StoreEvent event;
        event.calendarId = series.calendarId;
        event.title = series.title;
        event.start = first;
        event.isAllDay = series.hour == 0 && series.minute == 0 && series.minutes % 1440 == 0;
        event.end =
            instantFromSeconds(secondsOf(first) + series.minutes * 60 - (event.isAllDay ? 1 : 0));
        event.hasRecurrenceRules = count > 1;
        std::vector<Instant> starts;
        for (int index = 0; index < count; ++index)
            starts.push_back(parisWall(day(series.date).addingDays(index * everyDays), series.hour,
                                       series.minute));
        calendars->addSeries(event, starts);
        model->refreshAgenda();
    }

    // A wall time in Paris: one hour ahead of UTC in winter, two from the last Sunday of
    // March to the last of October.
    static Instant parisWall(CalendarDate wall, int hour, int minute) {
        const auto lastSunday = [&](std::int64_t month) {
            const CalendarDate last = CalendarDate::fromComponents(wall.year(), month, 31);
            return last.addingDays(-(last.weekday() % 7));
        };
        const bool summer = wall >= lastSunday(3) && wall < lastSunday(10);
        return instantFromSeconds(wall.dayNumber * 86400 + (hour - (summer ? 2 : 1)) * 3600 +
                                  minute * 60);
    }

    // An event of the work calendar; a length of 0 minutes makes it whole-day.
    void addEvent(const char* title, const char* date, int hour, int minute, int minutes) {
        const auto at = [&](int wallHour, int wallMinute) {
            // Paris is one hour ahead of UTC in March.
            return instantFromSeconds(day(date).dayNumber * 86400 + (wallHour - 1) * 3600 +
                                      wallMinute * 60);
        };
        const Instant start = at(hour, minute);
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = title;
        event.start = start;
        event.isAllDay = minutes == 0;
        // A whole-day event ends, as a store reports it, on the last second of its day.
        event.end = minutes == 0 ? instantFromSeconds(secondsOf(start) + 86399)
                                 : at(hour, minute + minutes);
        calendars->addSeries(event, {start});
        model->refreshAgenda();
    }

    // The language of the texts and whether the window is at its least size, set before
    // setUp.
    bool leastWindow = false;

    RootView& root() const { return *static_cast<RootView*>(program->window().content()); }
    QDialog* sheet(RootSheets::Kind kind) const { return root().sheets().sheet(kind).dialog(); }
    // The settings window, opened as the model asks for it; none when it did not open.
    SettingsWindow* openSettings() {
        model->session().openSettings(SettingsTab::general);
        settle();
        return testing::shownWindow<SettingsWindow>();
    }
    // Each tab of the settings as the window draws it now, saved as `<prefix><tab>-<name>`.
    std::vector<QImage> shootSettingsTabs(const std::string& prefix, const std::string& name) {
        std::vector<QImage> tabs;
        SettingsWindow* settings = openSettings();
        EXPECT_TRUE(settings);
        if (!settings)
            return tabs;
        for (int tab = 0; tab < settings->tabs()->count(); ++tab) {
            settings->tabs()->setCurrentIndex(tab);
            settleAnimations(*settings);
            tabs.push_back(shoot(*settings, prefix + std::to_string(tab) + "-" + name));
        }
        settings->close();
        settle();
        return tabs;
    }
};

} // namespace norvalle
