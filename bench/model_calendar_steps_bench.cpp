// The agenda stepping through weeks over a person's synced calendars, as the window does:
// how long each step keeps the interface thread busy, and how long until the store's
// answer shows the week's events. The calendars are generated once per size under the
// system's temporary folder, and the model reads them through the real vdir store.
#include "app/services/VdirCalendarStore.hpp"
#include "bench/BenchModel.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/StepClocks.hpp"
#include "bench/SyncedCalendars.hpp"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace norvalle {
namespace {

using StepClock = bench::WallClock;
using bench::millisecondsSince;

// The generated calendars of one size, in a folder removed at exit.
struct StepCalendars {
    std::filesystem::path folder;
    StepCalendars(const StepCalendars&) = delete;
    StepCalendars& operator=(const StepCalendars&) = delete;
    explicit StepCalendars(int count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "norvalle-steps-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        folder = pattern;
        bench::writeSyncedCalendars(folder, count);
    }
    ~StepCalendars() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const StepCalendars& stepCalendarsOf(int count) {
    static std::map<int, std::unique_ptr<StepCalendars>> made;
    auto& calendars = made[count];
    if (!calendars)
        calendars = std::make_unique<StepCalendars>(count);
    return *calendars;
}

// Runs the event loop until the store has answered every listing.
void untilListed(const VdirCalendarStore& store) {
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (store.listingsUnderWay() > 0);
}

std::string anchorDayText() {
    const auto& anchor = bench::syncedCalendarsAnchor;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(anchor.year()), unsigned(anchor.month()),
                  unsigned(anchor.day()));
    return text;
}

// One iteration steps ten weeks forward and ten back. "longestStepMs" is the longest
// time one step kept the interface thread; "shownMs" the mean time from a step to its
// week's events; "firstReadMs" the time from the model's start to the first week's.
void BM_AgendaStepsOverSyncedCalendars(benchmark::State& state) {
    const auto& calendars = stepCalendarsOf(int(state.range(0)));
    bench::application();
    bench::ModelServices services;
    services.defaults.setString("today", anchorDayText());
    auto store = std::make_shared<VdirCalendarStore>(
        std::vector<QString>{QString::fromStdString(calendars.folder.string())}, services.zone,
        services.clock);
    CalendarService calendar(store, services.zone);
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    const auto started = StepClock::now();
    auto model = services.makeModel(calendar, content);
    untilListed(*store);
    const double firstRead = millisecondsSince(started);

    double longestStep = 0, shownTotal = 0;
    int steps = 0;
    for (auto _ : state) {
        for (int step = 0; step < 20; ++step) {
            const auto pressed = StepClock::now();
            model->shiftPeriod(step < 10 ? 1 : -1);
            longestStep = std::max(longestStep, millisecondsSince(pressed));
            untilListed(*store);
            shownTotal += millisecondsSince(pressed);
            ++steps;
        }
    }
    state.counters["firstReadMs"] = firstRead;
    state.counters["longestStepMs"] = longestStep;
    state.counters["shownMs"] = shownTotal / std::max(steps, 1);
    state.SetLabel("load " + bench::machineLoad());
}

BENCHMARK(BM_AgendaStepsOverSyncedCalendars)
    ->ArgName("files")
    ->Arg(500)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace norvalle
