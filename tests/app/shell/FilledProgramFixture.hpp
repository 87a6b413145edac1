#pragma once

// The program's window over a model with things in the pile (each done once, so that
// their cards show the once pill), the backup offer, and the week of Monday 10 March
// filled: short blocks on the hour and past it, a booked appointment, a Wednesday
// afternoon too crowded for its events and more whole-day events than their lane shows.
// The desktop's text can grow by its scaling, as the portal tells it, or by its font.

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/support/Day.hpp"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <tuple>

namespace norvalle {

class FilledProgramFixture : public ProgramWindowFixture {
protected:
    // The calendars and the offer are told before the model is made, the window made
    // after it: `beforeModel` runs first and `beforeShown` once the window is made.
    void setUp(const std::function<void()>& beforeModel = {},
               const std::function<void()>& beforeShown = {}) {
        keepDesktopFont();
        addCalendars();
        // The offer shows from the first thing on.
        backupOffer = {1, {7, 30}};
        if (beforeModel)
            beforeModel();
        ShellViewFixture::SetUp();
        makeProgram(beforeShown);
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
            for (const auto& [id, title, mode] :
                 {std::tuple{"t-plants", "Water the plants on the balcony", Mode::task},
                  std::tuple{"t-dentist", "Dentist", Mode::appointment},
                  std::tuple{"t-passport", "Passport renewal at the town hall", Mode::task}}) {
                const Tracker thing = ActionFixture::thing(id, title, Schedule::once(), mode);
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            }
        });
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "11:00"), "t-dentist"));
        addEvent("Standup", "2025-03-10", 9, 0, 20);
        addEvent("Call with the bank about the loan", "2025-03-10", 9, 30, 20);
        addEvent("Design review", "2025-03-11", 10, 0, 30);
        addEvent("Coffee", "2025-03-11", 10, 45, 15);
        for (const char* title : {"Planning", "Budget", "Hiring", "Retro", "Roadmap", "Sync"})
            addEvent(title, "2025-03-12", 14, 0, 60);
        for (const char* title : {"Conference", "Holiday", "Fair", "Move"})
            addEvent(title, "2025-03-14", 0, 0, 0);
        model->session().setAgendaMode(AgendaMode::week);
        settle();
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

    RootView& root() const { return *static_cast<RootView*>(program->window().content()); }
    QDialog* sheet(RootSheets::Kind kind) const { return root().sheets().sheet(kind).dialog(); }
    // The settings window, opened as the model asks for it; none when it did not open.
    SettingsWindow* openSettings() {
        model->session().openSettings(SettingsTab::general);
        settle();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = dynamic_cast<SettingsWindow*>(window); shown && shown->isVisible())
                return shown;
        return nullptr;
    }
};

} // namespace norvalle
