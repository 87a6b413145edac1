// What a week step costs the whole process over a person's synced calendars, and whether
// it grows with the files the calendars hold: the same 5,000 synced files alone, and with
// 45,000 single events of 2012 to 2015 beside them, which no week stepped to holds; and
// 50,000 synced files, whose weeks hold ten times the events, for the cost of a full home.
// The model reads them through the real vdir store, its folder watches and its worker, as
// the window does; the calendars are generated once per home under the system's temporary
// folder and removed at exit.
//
// One iteration steps ten weeks forward, each new to the store, then ten back to weeks
// it listed. Counters:
//   - "cpuMs": the processor time of the whole process per step, every thread counted,
//     from the step until the store has answered (target: with the 45,000 older files at
//     most 1.5 times that of the 5,000 alone); "newWeekCpuMs" and "heldWeekCpuMs" the
//     same for the steps forward and back;
//   - "shownMs" and "worstShownMs": the wall time from a step to its week's events, and
//     "lateSteps" how many answered after the model stops waiting to draw the week once;
//   - "firstReadMs" and "firstReadCpuMs": from the model's start to the first week's
//     events, in wall time and the process's processor time;
//   - "rssMB" and "rssKBPerFile": the resident memory once the steps are done, the
//     allocator's free memory given back.
//
// A second bench steps 80 weeks forward, each new, and gives the resident memory after 20,
// 40 and 80 of them ("rss20MB", "rss40MB", "rss80MB": what is held for near weeks should
// not grow with the weeks stepped) and the processor time of a new week ("newWeekCpuMs").
#include "bench/BenchModel.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/ResidentMemory.hpp"
#include "bench/StepClocks.hpp"
#include "bench/SyncedCalendarsModel.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <string>

namespace norvalle {
namespace {

using bench::millisecondsSince;
using WallClock = bench::WallClock;

// The model draws a stepped-to week at once when its events come within this time.
constexpr double drawnWithItsWeekMs = 150;

// The waits for the store sleep: the process's processor time counts its work alone.
constexpr auto sleeping = bench::ListingWait::sleeping;

double processProcessorMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_WeekStepCostOfTheWholeProcess(benchmark::State& state) {
    const auto& calendars = bench::syncedCalendarsOf(int(state.range(0)), int(state.range(1)));
    bench::application();
    bench::returnFreeMemory();
    bench::SyncedCalendarsModel home(calendars);
    const auto started = WallClock::now();
    const double startedCpu = processProcessorMs();
    AppModel& model = home.start();
    home.untilListed(sleeping);
    const double firstRead = millisecondsSince(started);
    const double firstReadCpu = processProcessorMs() - startedCpu;

    constexpr int steps = 20;
    double newCpu = 0, heldCpu = 0, shownTotal = 0, worstShown = 0;
    int stepsTaken = 0, late = 0;
    for (auto _ : state) {
        for (int step = 0; step < steps; ++step) {
            const bool forward = step < steps / 2;
            const double cpuBefore = processProcessorMs();
            const auto stepped = WallClock::now();
            model.shiftPeriod(forward ? 1 : -1);
            home.untilListed(sleeping);
            const double shown = millisecondsSince(stepped);
            (forward ? newCpu : heldCpu) += processProcessorMs() - cpuBefore;
            shownTotal += shown;
            worstShown = std::max(worstShown, shown);
            late += shown > drawnWithItsWeekMs;
            ++stepsTaken;
        }
    }
    const double halves = std::max(stepsTaken / 2, 1);
    state.counters["cpuMs"] = (newCpu + heldCpu) / std::max(stepsTaken, 1);
    state.counters["newWeekCpuMs"] = newCpu / halves;
    state.counters["heldWeekCpuMs"] = heldCpu / halves;
    state.counters["shownMs"] = shownTotal / std::max(stepsTaken, 1);
    state.counters["worstShownMs"] = worstShown;
    state.counters["lateSteps"] = late;
    state.counters["firstReadMs"] = firstRead;
    state.counters["firstReadCpuMs"] = firstReadCpu;
    // What is in use, not what the allocator keeps from earlier work.
    bench::returnFreeMemory();
    const double resident = bench::residentMegabytes();
    state.counters["rssMB"] = resident;
    state.counters["rssKBPerFile"] = resident * 1e3 / calendars.files;
    state.SetLabel("load " + bench::machineLoad());
}

void BM_FarWeekStepsResidentMemory(benchmark::State& state) {
    const auto& calendars = bench::syncedCalendarsOf(int(state.range(0)));
    bench::application();
    bench::returnFreeMemory();
    bench::SyncedCalendarsModel home(calendars);
    AppModel& model = home.start();
    home.untilListed(sleeping);

    double cpu = 0;
    int stepsTaken = 0;
    for (auto _ : state) {
        for (int step = 1; step <= 80; ++step) {
            const double cpuBefore = processProcessorMs();
            model.shiftPeriod(1);
            home.untilListed(sleeping);
            cpu += processProcessorMs() - cpuBefore;
            ++stepsTaken;
            if (step == 20 || step == 40 || step == 80) {
                bench::returnFreeMemory();
                state.counters["rss" + std::to_string(step) + "MB"] = bench::residentMegabytes();
            }
        }
    }
    state.counters["newWeekCpuMs"] = cpu / std::max(stepsTaken, 1);
    state.SetLabel("load " + bench::machineLoad());
}

BENCHMARK(BM_FarWeekStepsResidentMemory)
    ->ArgName("synced")
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_WeekStepCostOfTheWholeProcess)
    ->ArgNames({"synced", "pastOneOffs"})
    ->Args({5000, 0})
    ->Args({5000, 45000})
    ->Args({50000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace norvalle
