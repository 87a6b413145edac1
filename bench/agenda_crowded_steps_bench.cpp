// The agenda's week stepped forward and back as the window does, over calendars that lay
// thousands of timed occurrences on the shown week, read through the real vdir store: how
// long each step keeps the interface thread (its processor time, from the press to the
// week painted, the store's answer, the model, the week grid's input and layout and its
// paint included; target under 16 ms), and the week grid's part of it alone: its input,
// layout and paint for the same week (target under 16 ms). Two shapes of week of about
// 7,000 occurrences, each beside a work calendar of 20 weekly events:
// - "series": one daily event lasting three years (DURATION:P1095D), about 1,095 of
//   whose occurrences overlap every day;
// - "distinct": 1,000 daily events, each of its own, spread over the hours.
// Then the store's listing of one week of the three-year series alone, as its worker
// walks it.
#include "app/agenda/AgendaView.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/StepClocks.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace norvalle {
namespace {

std::string calendarFile(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Norvalle//Bench//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

std::string dailyEvent(const std::string& uid, const std::string& title, const std::string& start,
                       const std::string& duration, const std::string& rule) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20220101T000000Z\r\nDTSTART:" + start +
           "\r\nDURATION:" + duration + "\r\nRRULE:" + rule + "\r\nSUMMARY:" + title +
           "\r\nEND:VEVENT\r\n";
}

void writeCalendar(const std::filesystem::path& folder, const std::string& title,
                   const std::string& color) {
    writeFile(folder / "displayname", title);
    writeFile(folder / "color", color);
}

// "HHMM" of a minute of the day.
std::string clockText(int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", minute / 60 % 24, minute % 60);
    return text;
}

enum class Crowd { series, distinct };

// The calendars under a root of their own: "work" with 20 weekly events over the week
// days, and the crowd.
void writeCalendars(const std::filesystem::path& root, Crowd crowd) {
    const std::filesystem::path work = root / "work";
    writeCalendar(work, "Work", "#3a7bd5");
    const char* weekDays[] = {"MO", "TU", "WE", "TH", "FR"};
    for (int index = 0; index < 20; ++index) {
        const std::string uid = "work-" + std::to_string(index);
        // Four a day, from 8:30 two hours apart, each an hour long.
        const int minute = 8 * 60 + 30 + (index / 5) * 120;
        writeFile(
            work / (uid + ".ics"),
            calendarFile(dailyEvent(uid, "Meeting " + std::to_string(index),
                                    "20250106T" + clockText(minute) + "00", "PT1H",
                                    std::string("FREQ=WEEKLY;BYDAY=") + weekDays[index % 5])));
    }
    const std::filesystem::path crowded = root / "crowd";
    writeCalendar(crowded, "Crowd", "#c0392b");
    if (crowd == Crowd::series) {
        writeFile(crowded / "three-years.ics",
                  calendarFile(dailyEvent("three-years", "Three-year stretch", "20220307T080000",
                                          "P1095D", "FREQ=DAILY")));
        return;
    }
    for (int index = 0; index < 1000; ++index) {
        const std::string uid = "daily-" + std::to_string(index);
        const int minute = 7 * 60 + (index % 52) * 15;
        writeFile(crowded / (uid + ".ics"),
                  calendarFile(dailyEvent(
                      uid, "Daily " + std::to_string(index), "20250101T" + clockText(minute) + "00",
                      "PT" + std::to_string(45 + (index % 4) * 15) + "M", "FREQ=DAILY")));
    }
}

// The calendars written under `root`, which is returned.
std::filesystem::path writtenCalendars(const std::filesystem::path& root, Crowd crowd) {
    writeCalendars(root, crowd);
    return root;
}

// The agenda in the week mode at 1180 × 800 over the store, on 14 March 2025.
struct CrowdedWeek : private bench::WithWidgetApplication, bench::ViewServices {
    explicit CrowdedWeek(Crowd crowd)
        : root(writtenCalendars(temp / "calendars", crowd)),
          store(std::make_shared<VdirCalendarStore>(
              std::vector<QString>{QString::fromStdString(root.string())}, zone, clock)),
          calendar(store, zone) {
        defaults.setString("today", "2025-03-14");
        model = makeModel(calendar, content);
        untilListed();
        view = std::make_unique<AgendaView>(*model, environment(), clock, calendar, drawing,
                                            AgendaView::Factories{});
        view->resize(1180, 800);
        view->show();
        settle();
        view->repaint();
    }

    void untilListed() const {
        while (store->listingsUnderWay() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    WeekCanvas& canvas() const { return *view->weekGrid()->canvas(); }

    const std::filesystem::path root;
    std::shared_ptr<VdirCalendarStore> store;
    CalendarService calendar;
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    const BlockDrawing drawing =
        loadBlockDrawing(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "blocks.json");
    std::unique_ptr<AppModel> model;
    std::unique_ptr<AgendaView> view;
};

// One iteration steps ten weeks forward and ten back. "stepMs" is the mean processor time
// of the interface thread per step, "longestStepMs" the longest; of a step, "answerMs"
// runs from the press until the store's answer is taken (the model and the calendar
// service turning the listing into days), "gridMs" is the agenda's refresh that follows
// (the week grid's input and layout) and "paintMs" the paint of the whole view.
// "occurrences" counts the timed pieces of the last week shown, "blocks" the blocks drawn
// and "marks" the marks counting the others.
void BM_CrowdedWeekSteps(benchmark::State& state, Crowd crowd) {
    CrowdedWeek week(crowd);
    double stepTotal = 0, longestStep = 0, answerTotal = 0, gridTotal = 0, paintTotal = 0;
    int steps = 0;
    for (auto _ : state) {
        for (int step = 0; step < 20; ++step) {
            const double pressed = bench::threadProcessorMs();
            week.model->shiftPeriod(step < 10 ? 1 : -1);
            week.untilListed();
            const double answered = bench::threadProcessorMs();
            CrowdedWeek::settle();
            const double laidOut = bench::threadProcessorMs();
            week.view->repaint();
            const double painted = bench::threadProcessorMs();
            stepTotal += painted - pressed;
            longestStep = std::max(longestStep, painted - pressed);
            answerTotal += answered - pressed;
            gridTotal += laidOut - answered;
            paintTotal += painted - laidOut;
            ++steps;
        }
    }
    std::size_t occurrences = 0;
    for (const CalendarDate day : week.canvas().content().days)
        occurrences += week.model->gridEvents(day).size();
    state.counters["stepMs"] = stepTotal / steps;
    state.counters["longestStepMs"] = longestStep;
    state.counters["answerMs"] = answerTotal / steps;
    state.counters["gridMs"] = gridTotal / steps;
    state.counters["paintMs"] = paintTotal / steps;
    state.counters["occurrences"] = static_cast<double>(occurrences);
    state.counters["blocks"] = static_cast<double>(week.canvas().faces().size());
    state.counters["marks"] = static_cast<double>(week.canvas().hiddenEventsMarks().size());
    state.SetLabel("load " + bench::machineLoad());
}
BENCHMARK_CAPTURE(BM_CrowdedWeekSteps, series, Crowd::series)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CrowdedWeekSteps, distinct, Crowd::distinct)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The week grid alone taking the shown week again, as the agenda gives it, and painting
// it: its blocks read from the model, their lanes and the paint of the whole view, with
// the model and its calendars still. Timed by the interface thread's processor time;
// "modelReadsMs" is the part of it the model's answers take (the timed and whole-day
// events of the seven days, as copies), timed apart.
void BM_CrowdedWeekGridInput(benchmark::State& state, Crowd crowd) {
    CrowdedWeek week(crowd);
    WeekGrid& grid = *week.view->weekGrid();
    AppModel& model = *week.model;
    double readsTotal = 0;
    for (auto _ : state) {
        const double started = bench::threadProcessorMs();
        WeekGrid::Input input = grid.input();
        input.blocks = [&model](CalendarDate day) { return columnBlocks(model, day); };
        grid.setInput(std::move(input));
        week.view->repaint();
        const double ended = bench::threadProcessorMs();
        state.SetIterationTime((ended - started) / 1e3);
        // The model's own answers that the grid reads, timed apart.
        for (const CalendarDate day : grid.input().days) {
            benchmark::DoNotOptimize(model.gridEvents(day));
            benchmark::DoNotOptimize(model.wholeDayEvents(day));
        }
        readsTotal += bench::threadProcessorMs() - ended;
    }
    state.counters["modelReadsMs"] = readsTotal / static_cast<double>(state.iterations());
    state.counters["blocks"] = static_cast<double>(week.canvas().faces().size());
    state.SetLabel("load " + bench::machineLoad());
}
BENCHMARK_CAPTURE(BM_CrowdedWeekGridInput, series, Crowd::series)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_CrowdedWeekGridInput, distinct, Crowd::distinct)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// One week of the three-year series listed by the store, synchronously, as its worker
// does: the file is held parsed, so this is the walk of the rule alone.
void BM_ThreeYearSeriesWeekListing(benchmark::State& state) {
    bench::widgetApplication();
    bench::ModelServices services;
    const std::filesystem::path root = writtenCalendars(services.temp / "calendars", Crowd::series);
    VdirCalendarStore store({QString::fromStdString(root.string())}, services.zone, services.clock);
    const DayBridge& calendar = services.zone.bridge();
    const Instant from = calendar.startOfDay(CalendarDate::parse("2025-03-10"));
    const Instant to = calendar.startOfDay(CalendarDate::parse("2025-03-17"));
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = store.events(from, to).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["events"] = static_cast<double>(listed);
    state.SetLabel("load " + bench::machineLoad());
}
BENCHMARK(BM_ThreeYearSeriesWeekListing)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
