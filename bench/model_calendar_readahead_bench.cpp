// Whether a week stepped to over a person's synced calendars is drawn once, with its
// events, as the model reads ahead the weeks a step can reach: at 5,000 and at 50,000
// files, through the real vdir store, its folder watches and its worker. The calendars
// are generated once per size under the system's temporary folder and removed at exit.
//
// Each iteration steps 20 weeks forward at rest, each step once the store has read ahead
// (a person looking at the week), then 20 more at a brisk pace, a step every 400 ms
// whatever the store has done. Counters:
//   - "restEmptySteps": the steps at rest whose week was drawn without its events (the
//     model's wait for them ended first, and the grid marked them as loading); target 0;
//   - "restHeldSteps": the steps at rest that landed on a week read already;
//   - "briskEmptySteps", "briskHeldSteps": the same at the brisk pace;
//   - "readAheadMs" and "worstReadAheadMs": the wall time from a step at rest until the
//     store has read the week beyond it: the quickest pace at which no week waits.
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
#include <map>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace norvalle {
namespace {

using bench::millisecondsSince;
using WallClock = bench::WallClock;

constexpr std::chrono::milliseconds briskPace{400};

// The synced calendars of one size, in a folder removed at exit.
struct ReadAheadCalendars {
    std::filesystem::path folder;
    ReadAheadCalendars(const ReadAheadCalendars&) = delete;
    ReadAheadCalendars& operator=(const ReadAheadCalendars&) = delete;
    explicit ReadAheadCalendars(int count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "norvalle-read-ahead-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        folder = pattern;
        bench::writeSyncedCalendars(folder, count);
    }
    ~ReadAheadCalendars() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const ReadAheadCalendars& readAheadCalendarsOf(int count) {
    static std::map<int, std::unique_ptr<ReadAheadCalendars>> made;
    auto& calendars = made[count];
    if (!calendars)
        calendars = std::make_unique<ReadAheadCalendars>(count);
    return *calendars;
}

std::string readAheadAnchorText() {
    const auto& anchor = bench::syncedCalendarsAnchor;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(anchor.year()), unsigned(anchor.month()),
                  unsigned(anchor.day()));
    return text;
}

// Runs the event loop until the store has answered every listing, waiting for events.
void untilListed(const VdirCalendarStore& store) {
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    while (store.listingsUnderWay() > 0);
}

void processEventsUntil(WallClock::time_point until) {
    while (WallClock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

void BM_WeekStepsLandOnWhatIsReadAhead(benchmark::State& state) {
    const auto& calendars = readAheadCalendarsOf(int(state.range(0)));
    bench::application();
    bench::ModelServices services;
    services.defaults.setString("today", readAheadAnchorText());
    auto store = std::make_shared<VdirCalendarStore>(
        std::vector<QString>{QString::fromStdString(calendars.folder.string())}, services.zone,
        services.clock);
    CalendarService calendar(store, services.zone);
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    auto made = services.makeModel(calendar, content);
    AppModel& model = *made;
    untilListed(*store);

    // Whether the week stepped to was drawn without its events: its wait ended first.
    bool drawnEmpty = false;
    QObject::connect(&model, &AppModel::shownPeriodLoadingChanged,
                     [&] { drawnEmpty = drawnEmpty || model.isShownPeriodLoading(); });
    // Steps a week forward; whether it landed on a week read already.
    auto step = [&] {
        drawnEmpty = model.isShownPeriodLoading();
        model.shiftPeriod(1);
        return !model.holdsShownPeriod() && !model.isShownPeriodLoading();
    };

    int restEmpty = 0, restHeld = 0, briskEmpty = 0, briskHeld = 0, restSteps = 0;
    double readAheadTotal = 0, worstReadAhead = 0;
    for (auto _ : state) {
        for (int at = 0; at < 20; ++at) {
            const auto stepped = WallClock::now();
            restHeld += step();
            untilListed(*store);
            // A wait still under way ends by its time.
            while (model.holdsShownPeriod())
                QCoreApplication::processEvents(
                    QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            const double readAhead = millisecondsSince(stepped);
            readAheadTotal += readAhead;
            worstReadAhead = std::max(worstReadAhead, readAhead);
            restEmpty += drawnEmpty;
            ++restSteps;
        }
        for (int at = 0; at < 20; ++at) {
            const auto stepped = WallClock::now();
            briskHeld += step();
            // Its wait has ended by the next step: the week was drawn with its events, or
            // without them.
            processEventsUntil(stepped + briskPace);
            briskEmpty += drawnEmpty;
        }
        untilListed(*store);
    }
    state.counters["restEmptySteps"] = restEmpty;
    state.counters["restHeldSteps"] = restHeld;
    state.counters["briskEmptySteps"] = briskEmpty;
    state.counters["briskHeldSteps"] = briskHeld;
    state.counters["readAheadMs"] = readAheadTotal / std::max(restSteps, 1);
    state.counters["worstReadAheadMs"] = worstReadAhead;
    state.SetLabel("load " + bench::machineLoad());
}

BENCHMARK(BM_WeekStepsLandOnWhatIsReadAhead)
    ->ArgName("files")
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace norvalle
