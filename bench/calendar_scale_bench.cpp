// The vdir store reading a person's synced calendars at real scale: 500, 5,000 and 20,000
// event files in two calendars (SyncedCalendars.hpp), generated once per count into a
// temporary folder that is removed at exit. Each benchmark lists the week at the anchor:
//   - first listing: a new store each time, made and asked once;
//   - again: the same week on one store that has listed it;
//   - stepping: on one store, a week at a time ten weeks forward and ten back;
//   - memory: the resident memory before the store is made and once it has listed;
//   - khal: `khal list` of the same week as a process over the same folders, its index
//     built beforehand; skipped when khal is not installed.
// Each reports the occurrences listed per calendar, so the store and khal can be
// compared, and the machine's load. The store's diagnostic lines are counted: any
// means that files were skipped.
#include "app/clock/SystemClock.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "bench/DiagnosticCount.hpp"
#include "bench/KhalCalendars.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/ResidentMemory.hpp"
#include "bench/SyncedCalendars.hpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <utility>

namespace norvalle {
namespace {

const DeviceZone parisZone{"Europe/Paris"};

// The store watches its folders, which needs an application object.
void ensureScaleApplication() {
    static int argc = 1;
    static char name[] = "calendar_scale_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A folder of its own under the system's temporary folder, removed with its contents.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* prefix) {
        auto pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct GeneratedCalendars {
    TemporaryFolder folder{"norvalle-calendars"};
    bench::SyncedCalendars written;
};

// The calendars of `count` events, written on first use; all are removed at exit.
const GeneratedCalendars& calendarsOf(int count) {
    static std::map<int, std::unique_ptr<GeneratedCalendars>> generated;
    auto& calendars = generated[count];
    if (!calendars) {
        calendars = std::make_unique<GeneratedCalendars>();
        calendars->written = bench::writeSyncedCalendars(calendars->folder.path(), count);
    }
    return *calendars;
}

std::unique_ptr<VdirCalendarStore> storeOf(const GeneratedCalendars& calendars) {
    ensureScaleApplication();
    // The clock the stores' change notices wait on, made after the application.
    static SystemClock clock;
    return std::make_unique<VdirCalendarStore>(
        std::vector<QString>{QString::fromStdString(calendars.folder.path().string())}, parisZone,
        clock);
}

const CalendarDate anchorDay = CalendarDate::fromComponents(
    int(bench::syncedCalendarsAnchor.year()), unsigned(bench::syncedCalendarsAnchor.month()),
    unsigned(bench::syncedCalendarsAnchor.day()));

// The week that starts `weeks` weeks after the anchor's Monday, from midnight to midnight.
std::pair<Instant, Instant> weekAfterAnchor(int weeks) {
    const auto& paris = parisZone.bridge();
    const auto from = paris.addingDays(paris.startOfDay(anchorDay), 7 * weeks);
    return {from, paris.addingDays(from, 7)};
}

std::vector<StoreEvent> listWeek(const VdirCalendarStore& store, int weeks = 0) {
    const auto [from, to] = weekAfterAnchor(weeks);
    return store.events(from, to);
}

using bench::DiagnosticCount;

void reportListing(benchmark::State& state, const GeneratedCalendars& calendars,
                   const std::vector<StoreEvent>& week, const DiagnosticCount& diagnostics) {
    int work = 0;
    int personal = 0;
    for (const auto& event : week) {
        const auto calendar = std::filesystem::path(event.calendarId.value_or("")).filename();
        work += calendar == "work";
        personal += calendar == "personal";
    }
    state.counters["events"] = double(week.size());
    state.counters["work"] = work;
    state.counters["personal"] = personal;
    state.counters["fileMB"] = double(calendars.written.bytes) / 1e6;
    state.counters["diagnostics"] = diagnostics.lines();
    state.SetLabel("load " + bench::machineLoad());
}

void BM_MemoryOfAStoreThatListedAWeek(benchmark::State& state) {
    const auto& calendars = calendarsOf(int(state.range(0)));
    DiagnosticCount diagnostics;
    std::vector<StoreEvent> week;
    ensureScaleApplication();
    for (auto _ : state) {
        bench::returnFreeMemory();
        const double before = bench::residentMegabytes();
        auto store = storeOf(calendars);
        week = listWeek(*store);
        const double after = bench::residentMegabytes();
        state.counters["rssBeforeMB"] = before;
        state.counters["rssAfterMB"] = after;
        state.counters["rssGrowthMB"] = after - before;
    }
    reportListing(state, calendars, week, diagnostics);
}

void BM_FirstListingOfAWeek(benchmark::State& state) {
    const auto& calendars = calendarsOf(int(state.range(0)));
    DiagnosticCount diagnostics;
    std::vector<StoreEvent> week;
    for (auto _ : state) {
        auto store = storeOf(calendars);
        week = listWeek(*store);
        benchmark::DoNotOptimize(week.data());
    }
    reportListing(state, calendars, week, diagnostics);
}

void BM_SameWeekAgain(benchmark::State& state) {
    const auto& calendars = calendarsOf(int(state.range(0)));
    DiagnosticCount diagnostics;
    auto store = storeOf(calendars);
    auto week = listWeek(*store);
    for (auto _ : state) {
        week = listWeek(*store);
        benchmark::DoNotOptimize(week.data());
    }
    reportListing(state, calendars, week, diagnostics);
}

// One iteration is a round of twenty steps: ten weeks forward from the anchor, then
// back to it. "perStep" is the time of one step.
void BM_TenWeeksForwardAndBack(benchmark::State& state) {
    constexpr int steps = 20;
    const auto& calendars = calendarsOf(int(state.range(0)));
    DiagnosticCount diagnostics;
    auto store = storeOf(calendars);
    auto week = listWeek(*store);
    int weeksListed = 0;
    for (auto _ : state) {
        for (int step = 1; step <= steps; ++step) {
            auto shown = listWeek(*store, step <= steps / 2 ? step : steps - step);
            weeksListed += !shown.empty();
            benchmark::DoNotOptimize(shown.data());
        }
    }
    if (weeksListed == 0)
        state.SkipWithError("no week held any event");
    state.counters["perStep"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    reportListing(state, calendars, listWeek(*store), diagnostics);
}

std::string anchorText() {
    const auto& anchor = bench::syncedCalendarsAnchor;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(anchor.year()), unsigned(anchor.month()),
                  unsigned(anchor.day()));
    return text;
}

// khal's own folder and index over the calendars of one count, built on first use.
struct KhalSetup {
    TemporaryFolder folder{"norvalle-khal"};
    std::map<std::string, std::string> environment;
    double indexSeconds = 0;
    bool indexed = false;
};

const KhalSetup& khalOver(const std::filesystem::path& khal, int count) {
    static std::map<int, std::unique_ptr<KhalSetup>> setups;
    auto& setup = setups[count];
    if (!setup) {
        setup = std::make_unique<KhalSetup>();
        setup->environment =
            bench::writeKhalConfiguration(setup->folder.path(), calendarsOf(count).folder.path());
        const auto first = bench::listWithKhal(khal, setup->environment, anchorText(), 7);
        setup->indexSeconds = first.run.milliseconds / 1e3;
        setup->indexed = first.run.succeeded;
    }
    return *setup;
}

void BM_KhalListingOfAWeek(benchmark::State& state) {
    const auto khal = bench::findKhal();
    if (!khal) {
        state.SkipWithError("khal is not on PATH: install it (apt-get install khal) to compare");
        return;
    }
    const auto& setup = khalOver(*khal, int(state.range(0)));
    if (!setup.indexed) {
        state.SkipWithError("khal could not build its index over the generated calendars");
        return;
    }
    bench::KhalListing listing;
    for (auto _ : state) {
        listing = bench::listWithKhal(*khal, setup.environment, anchorText(), 7);
        if (!listing.run.succeeded) {
            state.SkipWithError("khal list failed");
            return;
        }
    }
    int events = 0;
    for (const auto& [calendar, occurrences] : listing.occurrences)
        events += occurrences;
    state.counters["events"] = events;
    state.counters["work"] = listing.occurrences["work"];
    state.counters["personal"] = listing.occurrences["personal"];
    state.counters["indexSeconds"] = setup.indexSeconds;
    state.counters["processorMs"] = listing.run.processorMilliseconds;
    state.counters["peakMB"] = double(listing.run.peakKilobytes) * 1024 / 1e6;
    state.SetLabel("load " + bench::machineLoad());
}

// Real time, as the store may read on threads of its own.
void atScale(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("files")->Arg(500)->Arg(5000)->Arg(20000)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

// Two seconds at least, so that the larger counts still run a few times.
constexpr double minimumSeconds = 2.0;

BENCHMARK(BM_MemoryOfAStoreThatListedAWeek)->Apply(atScale)->Iterations(1);
BENCHMARK(BM_FirstListingOfAWeek)->Apply(atScale)->MinTime(minimumSeconds);
BENCHMARK(BM_SameWeekAgain)->Apply(atScale)->MinTime(minimumSeconds);
BENCHMARK(BM_TenWeeksForwardAndBack)->Apply(atScale)->MinTime(minimumSeconds);
BENCHMARK(BM_KhalListingOfAWeek)->Apply(atScale)->MinTime(minimumSeconds);

} // namespace
} // namespace norvalle
