// The whole step a user sees over a person's synced calendars: the agenda's "next" and
// "previous" buttons pressed on the real agenda screen (week grid, month grid and year
// frieze, offscreen) over the model, the calendar service and the vdir store, until the
// store has answered and the screen is painted. The calendars are generated once per size
// (SyncedCalendars.hpp) under the system's temporary folder and removed at exit.
//
// Each step reports the processor time of the interface thread alone (target: under
// 16 ms, one frame, a week step at 5,000 files), the longest such step, and the wall time
// from the press to the painted screen, beside the machine's load. The store's own
// threads are not counted: they never hold the window.
//
// The last benchmarks step into a week that holds, beside 500 synced files, one event
// whose title is 900 KB long, or daily series of events lasting three years, of which
// about 1,100 stand on each day of the week (target for both: a step within one frame).
// The store gives at most 1,000 occurrences of one event, so seven such series bring a
// week of 7,000 occurrences to the screen.
#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/StepClocks.hpp"
#include "bench/SyncedCalendars.hpp"
#include "bench/ViewServices.hpp"
#include "bench/WidgetApplication.hpp"

#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>

namespace norvalle {
namespace {

using bench::millisecondsSince;
using bench::threadProcessorMs;
using bench::WallClock;

// What a third calendar holds beside the synced ones.
enum class ThirdCalendar { none, hugeTitle, oneOverlappingSeries, sevenOverlappingSeries };

// The generated calendars of one size, in a folder removed at exit, with their third
// calendar.
struct ShownCalendars {
    std::filesystem::path folder;
    ShownCalendars(const ShownCalendars&) = delete;
    ShownCalendars& operator=(const ShownCalendars&) = delete;
    ShownCalendars(int count, ThirdCalendar third) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "norvalle-shown-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        folder = pattern;
        bench::writeSyncedCalendars(folder, count);
        if (third == ThirdCalendar::hugeTitle)
            writeHugeTitle(folder / "long");
        if (third == ThirdCalendar::oneOverlappingSeries)
            writeOverlappingSeries(folder / "overlap", 1);
        if (third == ThirdCalendar::sevenOverlappingSeries)
            writeOverlappingSeries(folder / "overlap", 7);
    }
    ~ShownCalendars() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // On the anchor's Tuesday at 10:00 UTC, folded at 75 octets as RFC 5545 asks.
    static void writeHugeTitle(const std::filesystem::path& calendar) {
        std::filesystem::create_directories(calendar);
        std::ofstream(calendar / "displayname") << "Long\n";
        std::string title;
        while (title.size() < 900'000)
            title += "Réunion qui ne finit jamais, ";
        std::string line = "SUMMARY:" + title;
        std::string folded;
        for (std::size_t at = 0; at < line.size();) {
            // Never inside a UTF-8 sequence.
            std::size_t end = std::min(line.size(), at + (at == 0 ? 75 : 74));
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
                --end;
            folded += (at == 0 ? "" : " ") + line.substr(at, end - at) + "\r\n";
            at = end;
        }
        std::ofstream(calendar / "huge-title.ics", std::ios::binary)
            << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Long//EN\r\nBEGIN:VEVENT\r\n"
               "UID:huge-title\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T100000Z\r\n"
               "DTEND:20240305T110000Z\r\n"
            << folded << "END:VEVENT\r\nEND:VCALENDAR\r\n";
    }

    // `count` series, each an event lasting three years every day from 2020, starting an hour
    // after the one before: every day of the anchor's week stands inside about 1,100 events
    // of each, of which the store gives the first 1,000.
    static void writeOverlappingSeries(const std::filesystem::path& calendar, int count) {
        std::filesystem::create_directories(calendar);
        std::ofstream(calendar / "displayname") << "Overlapping\n";
        for (int series = 0; series < count; ++series) {
            char start[32];
            std::snprintf(start, sizeof start, "20200101T%02d0000Z", 8 + series);
            const std::string uid = "three-years-daily-" + std::to_string(series);
            std::ofstream(calendar / (uid + ".ics"), std::ios::binary)
                << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Overlapping//EN\r\n"
                   "BEGIN:VEVENT\r\nUID:"
                << uid << "\r\nDTSTAMP:20200101T000000Z\r\nDTSTART:" << start
                << "\r\nDURATION:P1095D\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Three years, each day\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n";
        }
    }
};

const ShownCalendars& shownCalendarsOf(int count, ThirdCalendar third) {
    static std::map<std::pair<int, ThirdCalendar>, std::unique_ptr<ShownCalendars>> made;
    auto& calendars = made[{count, third}];
    if (!calendars)
        calendars = std::make_unique<ShownCalendars>(count, third);
    return *calendars;
}

std::string anchorDayText() {
    const auto& anchor = bench::syncedCalendarsAnchor;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(anchor.year()), unsigned(anchor.month()),
                  unsigned(anchor.day()));
    return text;
}

// Counts the paints of one widget.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The agenda screen as the window shows it, without the pile, over the calendars in
// `folder`, showing the anchor's week.
struct ShownAgenda : private bench::WithWidgetApplication, bench::ViewServices {
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    ViewEnvironment environment{ViewServices::environment()};
    BlockDrawing drawing =
        loadBlockDrawing(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "blocks.json");
    std::shared_ptr<VdirCalendarStore> store;
    std::unique_ptr<CalendarService> calendar;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<AgendaView> view;
    PaintCount painted;

    explicit ShownAgenda(const std::filesystem::path& folder) {
        defaults.setString("today", anchorDayText());
        store = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(folder.string())}, zone, clock);
        calendar = std::make_unique<CalendarService>(store, zone);
        model = makeModel(*calendar, content);
        AgendaView::Factories parts;
        parts.month = [this](QWidget* parent) {
            return new MonthGrid(*model, environment, drawing, parent);
        };
        parts.year = [this](QWidget* parent) {
            return new YearFrieze(*model, environment, parent);
        };
        view = std::make_unique<AgendaView>(*model, environment, clock, *calendar, drawing,
                                            std::move(parts));
        view->resize(1180, 800);
        view->show();
        untilShown();
    }

    // Lets the screen take what it was given and paint, and waits for the store's
    // answers without spending the thread's time, until nothing is asked of the store.
    void untilShown() {
        for (;;) {
            for (int turn = 0; turn < 4; ++turn)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (store->listingsUnderWay() == 0)
                return;
            while (store->listingsUnderWay() > 0)
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                QEventLoop::WaitForMoreEvents);
        }
    }

    void showMode(AgendaMode mode) {
        model->session().setAgendaMode(mode);
        untilShown();
    }
};

// One iteration takes twenty steps, `span` forward then `span` back in turn. Counters, per step:
// "cpuMs" the interface thread's processor time from the press to the painted screen,
// "longestCpuMs" the longest of them, "shownMs" the wall time to the painted screen, "paints" the
// screen's paints (at least one when the step was drawn).
void stepAndMeasure(benchmark::State& state, ShownAgenda& agenda, int span) {
    agenda.view->installEventFilter(&agenda.painted);
    for (QWidget* child : agenda.view->findChildren<QWidget*>())
        child->installEventFilter(&agenda.painted);
    double cpuTotal = 0, longest = 0, shownTotal = 0;
    int steps = 0, paints = 0;
    for (auto _ : state) {
        for (int step = 0; step < 20; ++step) {
            QToolButton* button =
                (step / span) % 2 == 0 ? agenda.view->nextButton() : agenda.view->previousButton();
            const int paintsBefore = agenda.painted.paints;
            const double cpuBefore = threadProcessorMs();
            const auto pressed = WallClock::now();
            button->click();
            agenda.untilShown();
            const double cpu = threadProcessorMs() - cpuBefore;
            shownTotal += millisecondsSince(pressed);
            cpuTotal += cpu;
            longest = std::max(longest, cpu);
            paints += agenda.painted.paints > paintsBefore;
            ++steps;
        }
    }
    state.counters["cpuMs"] = cpuTotal / std::max(steps, 1);
    state.counters["longestCpuMs"] = longest;
    state.counters["shownMs"] = shownTotal / std::max(steps, 1);
    state.counters["paintedSteps"] = double(paints) / std::max(steps, 1);
    state.SetLabel("load " + bench::machineLoad());
}

// By AgendaMode.
constexpr const char* modeNames[] = {"day", "week", "month", "year"};

void BM_AgendaStepsShown(benchmark::State& state) {
    const auto& calendars = shownCalendarsOf(int(state.range(0)), ThirdCalendar::none);
    const auto mode = static_cast<AgendaMode>(state.range(1));
    ShownAgenda agenda(calendars.folder);
    agenda.showMode(mode);
    stepAndMeasure(state, agenda, 10);
    state.SetLabel(std::string(modeNames[state.range(1)]) + ", load " + bench::machineLoad());
}

BENCHMARK(BM_AgendaStepsShown)
    ->ArgNames({"files", "mode"})
    ->ArgsProduct({{500, 5000, 20000},
                   {int(AgendaMode::week), int(AgendaMode::month), int(AgendaMode::year)}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Steps between the anchor's week, which holds the 900 KB title, and the next.
void BM_WeekOfAHugeTitleShown(benchmark::State& state) {
    const auto& calendars = shownCalendarsOf(500, ThirdCalendar::hugeTitle);
    ShownAgenda agenda(calendars.folder);
    stepAndMeasure(state, agenda, 1);
}

BENCHMARK(BM_WeekOfAHugeTitleShown)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Steps between the anchor's week and the next, each of whose days stands inside about
// 1,100 events of each of "series" series: one series (1,000 occurrences in the week after
// the store's cap) or seven (7,000).
void BM_WeekOfAnOverlappingSeriesShown(benchmark::State& state) {
    const auto& calendars =
        shownCalendarsOf(500, state.range(0) == 1 ? ThirdCalendar::oneOverlappingSeries
                                                  : ThirdCalendar::sevenOverlappingSeries);
    ShownAgenda agenda(calendars.folder);
    stepAndMeasure(state, agenda, 1);
}

BENCHMARK(BM_WeekOfAnOverlappingSeriesShown)
    ->ArgName("series")
    ->Arg(1)
    ->Arg(7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace norvalle
