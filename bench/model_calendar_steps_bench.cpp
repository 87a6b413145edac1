// The agenda stepping through weeks over a person's synced calendars, as the window does:
// how long each step keeps the interface thread busy, and how long until the store's
// answer shows the week's events. The calendars are generated once per size under the
// system's temporary folder, and the model reads them through the real vdir store.
#include "bench/BenchModel.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/StepClocks.hpp"
#include "bench/SyncedCalendarsModel.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using StepClock = bench::WallClock;
using bench::millisecondsSince;

// The waits for the store spin, so that a step's answer is seen as soon as it comes.
constexpr auto spinning = bench::ListingWait::spinning;

// One iteration steps ten weeks forward and ten back. "longestStepMs" is the longest
// time one step kept the interface thread; "shownMs" the mean time from a step to its
// week's events; "firstReadMs" the time from the model's start to the first week's.
void BM_AgendaStepsOverSyncedCalendars(benchmark::State& state) {
    const auto& calendars = bench::syncedCalendarsOf(int(state.range(0)));
    bench::application();
    bench::SyncedCalendarsModel home(calendars);
    const auto started = StepClock::now();
    AppModel& model = home.start();
    home.untilListed(spinning);
    const double firstRead = millisecondsSince(started);

    double longestStep = 0, shownTotal = 0;
    int steps = 0;
    for (auto _ : state) {
        for (int step = 0; step < 20; ++step) {
            const auto pressed = StepClock::now();
            model.shiftPeriod(step < 10 ? 1 : -1);
            longestStep = std::max(longestStep, millisecondsSince(pressed));
            home.untilListed(spinning);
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
