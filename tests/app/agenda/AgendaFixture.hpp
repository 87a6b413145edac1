#pragma once

// The agenda's tests over a real model (today is Friday 14 March 2025 in Paris, the
// week of Monday 10 March shown), with its calendars and a link from a thing's booking
// to an event of the work calendar.

#include "app/agenda/AgendaView.hpp"
#include "app/presentation/BlockResource.hpp"
#include "tests/app/agenda/CreamSidePanel.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"

#include <QCoreApplication>
#include <chrono>
#include <memory>

namespace norvalle {

class AgendaFixture : public ThingViewsFixture {
public:
    // The shipped drawing of the agenda's blocks.
    BlockDrawing drawing =
        loadBlockDrawing(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "blocks.json");

    void SetUp() override {
        testing::application();
        AppModelFixture::SetUp();
        calendars = std::make_shared<MemoryCalendarStore>(zone);
        addCalendars();
        // Bookings stay in the own agenda: no copy stands for them in a calendar.
        defaults.setString("agenda.main", "norvalle");
        // The calendars are read in the model's zone, as on a device.
        calendar = std::make_unique<CalendarService>(calendars, zone);
        makeModelOn(*calendar);
        model->attachUndoManager(&undo);
        views = std::make_unique<ModelThingViews>(*model);
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
    }

    // A moment of a day at a Paris wall time in March 2025 (UTC+1).
    static Instant parisTime(const char* dayText, std::int64_t hour, std::int64_t minute = 0) {
        return instantFromSeconds(day(dayText).dayNumber * 86400 + (hour - 1) * 3600 + minute * 60);
    }

    // An event of the work calendar; returns its id. A whole-day event ends, as a store
    // reports it, on the last second of its last day.
    std::string addEvent(const char* title, Instant start, Instant end, bool allDay = false,
                         EventStatus status = EventStatus::confirmed) {
        StoreEvent event;
        event.calendarId = "cal-work";
        event.title = title;
        event.start = start;
        event.end = end;
        event.isAllDay = allDay;
        event.status = status;
        const std::string id = calendars->addSeries(event, {start});
        model->refreshAgenda();
        return id;
    }

    // The agenda at the window's first size, a cream panel standing in for the pile,
    // shown and laid out.
    std::unique_ptr<AgendaView> makeShownView(const ViewEnvironment& env) {
        auto pile = [&env](QWidget* parent) {
            return new CreamSidePanel(env.color(ColorTokens::cream), parent);
        };
        auto view = std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing,
                                                 AgendaView::Factories{pile, {}, {}});
        view->resize(1180, 800);
        view->show();
        settle();
        return view;
    }

    // Lets the views take the model's changes and lay themselves out.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    // The open occurrence of the thing.
    std::string openOccurrenceOf(const std::string& trackerId) const {
        for (const Occurrence& occurrence : ThingIndex(model->state()).occurrences(trackerId))
            if (occurrence.isOpen())
                return occurrence.id;
        return "";
    }

    // Links the thing's open booking to the event, as the calendar mirror does.
    void linkBooking(const std::string& trackerId, const std::string& eventId) {
        const std::string occurrenceId = openOccurrenceOf(trackerId);
        model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
            links[occurrenceId] = BookingLink{eventId, "cal-work", std::nullopt, std::nullopt};
        });
    }
};

} // namespace norvalle
