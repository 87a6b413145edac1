// The choose-a-day form of a thing to place, over an agenda of 200 calendar events a day
// that leave no free hour in the 14 days it looks at: its default day and free hours
// (target: within twice the 14 plain reads of the days' grid blocks they rest on, in the
// same run), and the form built, laid out and painted (target: under 50 ms).
#include "app/agenda/GridBlocks.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/ChooseDayForm.hpp"
#include "app/pile/DayChoice.hpp"
#include "bench/ThingBook.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>

namespace norvalle {
namespace {

constexpr int eventsPerDay = 200;
constexpr int days = DayChoice::daysAhead;
const CalendarDate today = CalendarDate::parse("2025-03-14");
const QSize formSize(412, 700);

// Half-hour events from 07:00, one every 4.2 minutes, so every week hour's slot overlaps
// some; Paris is at UTC+1 in March.
std::shared_ptr<MemoryCalendarStore> busyCalendars(const DeviceZone& zone) {
    auto store = std::make_shared<MemoryCalendarStore>(zone);
    store->storeSources.push_back({"s", "Home", SourceType::local});
    store->storeCalendars.push_back({"cal-work", "Work", "#00ff00", true, "s"});
    store->defaultCalendar = "cal-work";
    for (int offset = 0; offset < days; ++offset) {
        const std::int64_t midnight = (today.dayNumber + offset) * 86400 - 3600;
        for (int i = 0; i < eventsPerDay; ++i) {
            StoreEvent event;
            event.calendarId = "cal-work";
            event.title = "Meeting " + std::to_string(i);
            const Instant start =
                instantFromSeconds(midnight + 7 * 3600 + i * 14 * 3600 / eventsPerDay);
            event.start = start;
            event.end = start + std::chrono::minutes(30);
            store->addSeries(event, {start});
        }
    }
    return store;
}

// A model whose things to place are the benchmark book's, with the busy calendars shown
// in the month mode, which holds the 14 days.
struct BusyAgenda : private bench::WithWidgetApplication, bench::ViewServices {
    BusyAgenda() {
        defaults.setString("today", today.description());
        defaults.setString("agenda.main", "norvalle");
        model = makeModel(calendar, content);
        GlobalState state = bench::thingBook(10, 0, "2025-01-01T00:00:00.000Z", "mac-bench");
        model->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
        model->session().setAgendaMode(AgendaMode::month);
        model->refreshAgenda();
        entry = *model->entry("tracker-1");
    }

    CalendarService calendar{busyCalendars(zone), zone};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model;
    std::optional<Entry> entry;
};

BusyAgenda& agenda() {
    static BusyAgenda* agenda = new BusyAgenda;
    return *agenda;
}

void BM_PlainGridBlocksOf14Days(benchmark::State& state) {
    BusyAgenda& busy = agenda();
    for (auto _ : state)
        for (int offset = 0; offset < days; ++offset)
            benchmark::DoNotOptimize(gridBlocks(*busy.model, today.addingDays(offset)));
}
BENCHMARK(BM_PlainGridBlocksOf14Days)->Unit(benchmark::kMillisecond);

void BM_DefaultDayAndFreeHours(benchmark::State& state) {
    BusyAgenda& busy = agenda();
    for (auto _ : state) {
        const DayChoice choice(*busy.model, *busy.entry);
        const CalendarDate day = choice.defaultDay();
        benchmark::DoNotOptimize(choice.freeHours(day));
    }
    const DayChoice choice(*busy.model, *busy.entry);
    if (choice.defaultDay() != today || !choice.freeHours(today).empty())
        state.SkipWithError("the agenda leaves a free hour");
}
BENCHMARK(BM_DefaultDayAndFreeHours)->Unit(benchmark::kMillisecond);

void BM_ChooseDayFormShown(benchmark::State& state) {
    BusyAgenda& busy = agenda();
    for (auto _ : state) {
        ChooseDayForm form(
            *busy.model, busy.environment(), *busy.entry, [] {}, nullptr);
        form.resize(formSize);
        form.show();
        QApplication::processEvents();
        QImage frame(formSize, QImage::Format_ARGB32_Premultiplied);
        form.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_ChooseDayFormShown)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
