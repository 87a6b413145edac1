// The sync driver against the HTTPS test service: a pass that sends one changed record
// of a book of 10,000 things, without and with a history of 20 occurrences each, and
// one that receives such a record, with the longest the interface thread was kept busy,
// and
// the first full sync of such a book up and down. Beside the times, the processor time
// they took: a loaded machine stretches the one, hardly the other.
#include "SampleSchedules.hpp"
#include "ThingBook.hpp"
#include "app/model/state/StateChanges.hpp"
#include "app/model/state/StateCopy.hpp"
#include "app/network/CurlTransport.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/IncomingLines.hpp"
#include "core/journal/LineKey.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"
#include "tests/support/FakeKeychain.hpp"
#include "tests/support/FakeSyncPlatform.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <thread>

namespace norvalle {
namespace {

constexpr int thingCount = 10'000;
constexpr const char* email = "bench@example.org";
constexpr const char* stamp = "2025-03-14T09:00:00.000Z";

// The stamp of the nth edit of a pass benchmark, after the book's.
std::string editStamp(int edit) {
    char text[32];
    std::snprintf(text, sizeof text, "2025-03-15T09:%02d:%02d.000Z", edit / 60 % 60, edit % 60);
    return text;
}

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "sync_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

GlobalState bookOfThings(const std::string& device) {
    GlobalState state;
    for (int n = 0; n < thingCount; ++n) {
        Tracker thing;
        thing.id = "thing-" + std::to_string(n);
        thing.title = "Thing " + std::to_string(n);
        thing.category = "home";
        thing.startDate = CalendarDate::parse("2025-01-01");
        thing.rule.schedule = bench::sampleSchedule(n);
        state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
    }
    return state;
}

struct Device {
    Device(Clock& clock, testing::TestCloudService& service, const std::string& machine) {
        writeFile(folder / "machine-id", machine + "\n");
        store = std::make_unique<StateStore>(defaults, folder / "Norvalle", folder / "machine-id");
        store->load();
        const std::string base = service.baseURL();
        const std::string server = base.substr(8, base.find('/', 8) - 8);
        keychain.items[server + "/token"] = service.signIn(email, store->deviceId);
        SavedAccount saved;
        saved.email = email;
        defaults.setString("cloud." + server, saved.encoded());
        const auto root = std::filesystem::path(NORVALLE_RESOURCE_DIR);
        const auto transport = std::make_shared<CurlTransport>(
            CurlTransport::Options{service.caFile(), std::chrono::seconds(30)});
        sync = std::make_unique<CloudSync>(
            *store, CloudSyncServices{clock, defaults, keychain, transport, transport, activation,
                                      wake, network, SyncTiming::load(root / "sync.json"),
                                      CloudLimits::load(root / "cloud.openapi.json"), base, server,
                                      "Bench " + machine, std::nullopt, "fr"});
        // As the model does: a copy per revision, made off the interface thread.
        sync->setCurrentState([this] { return copies.of(state, revision); });
        sync->setIsStateEmpty([this] { return state.isEmpty(); });
        sync->setCurrentLines(
            [this](const std::set<std::string>& keys) { return restricted(state, keys); });
        sync->setChangedLines([this](std::optional<std::int64_t> seen) {
            return changes.linesSince(state, revision, seen);
        });
        // The received lines merged in line by line, as the model merges them into a
        // settled state; the model's side is model_receive_bench. A first receive into
        // an empty state is merged whole.
        sync->setReceive([this](const GlobalState& received) {
            std::optional<IncomingLines> lines = incomingLines(state, received, true);
            if (state.isEmpty() || !lines) {
                change([&received](GlobalState& state) {
                    state = Merge::mergeIncoming({state, received});
                });
                return;
            }
            if (lines->keys.empty())
                return;
            change(
                [&lines](GlobalState& state) {
                    for (const std::string& key : lines->keys)
                        copyLine(state, key, lines->lines);
                },
                lines->keys);
        });
    }

    // Changes the state once the reads of it under way ended, as the model does: under
    // the line keys `written`, or anywhere when none are given.
    void change(const std::function<void(GlobalState&)>& edit,
                std::optional<std::set<std::string>> written = std::nullopt) {
        readers.await();
        copies.forget();
        edit(state);
        ++revision;
        if (written)
            changes.noteEdit(revision, *written);
        else
            changes.noteWhole(revision);
    }

    // Retitles the thing `id`, written later than the book as a local write stamps it.
    void retitle(const std::string& id, int edit) {
        change(
            [&](GlobalState& state) {
                auto& thing = state.trackers.at(id);
                Tracker edited = thing.value;
                edited.title = "Edit " + std::to_string(edit);
                thing = thing.replacingValue(std::move(edited), editStamp(edit), store->deviceId);
            },
            std::set<std::string>{recordLineKey("trackers", id)});
        sync->noteChange();
    }

    // The longest single turn of the event loop during a pass, in wall time and in the
    // interface thread's own processor time (which a loaded machine does not stretch).
    struct Stall {
        double wallMs = 0;
        double threadMs = 0;
        void keepLonger(const Stall& other) {
            wallMs = std::max(wallMs, other.wallMs);
            threadMs = std::max(threadMs, other.threadMs);
        }
    };

    // Runs one pass to its end. Each turn of the interface thread handles what is
    // pending without waiting, and is timed on its own; between turns the thread sleeps
    // a little, so that the process's processor time is the pass's own.
    Stall passWithLongestStall() {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        Stall longest;
        auto timed = [&longest](const std::function<bool()>& turn) {
            QElapsedTimer wall;
            wall.start();
            const double threadStart = threadMs();
            const bool handled = turn();
            longest.keepLonger(
                {static_cast<double>(wall.nsecsElapsed()) / 1e6, threadMs() - threadStart});
            return handled;
        };
        timed([this] {
            sync->kick(SyncReason::manual);
            return true;
        });
        while (sync->isRunning() || sync->runningJobs() > 0) {
            if (!timed([dispatcher] { return dispatcher->processEvents(QEventLoop::AllEvents); }))
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return longest;
    }

    static double threadMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
    static double processMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

    static double cpuMs(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    TempFolder folder;
    MemoryDefaults defaults;
    FakeKeychain keychain;
    FakeActivationNotices activation;
    FakeWakeNotices wake;
    FakeNetworkMonitor network;
    std::unique_ptr<StateStore> store;
    GlobalState state;
    std::int64_t revision = 0;
    StateChanges changes;
    StateReaders readers;
    StateCopy copies{readers};
    std::unique_ptr<CloudSync> sync;
};

// Passes that each send one edit of `editedId` in the book the device wrote, with the
// longest interface turn and the processor time per pass.
void oneRecordPasses(benchmark::State& bench,
                     const std::function<GlobalState(const std::string& deviceId)>& book,
                     const std::string& editedId) {
    application();
    testing::TestCloudService service;
    service.addAccount(email, "correct horse battery");
    VirtualClock clock(std::chrono::system_clock::now());
    Device device(clock, service, "machine-one");
    device.change([&](GlobalState& state) { state = book(device.store->deviceId); });
    device.passWithLongestStall();
    Device::Stall longest;
    int edit = 0;
    // The processor time of every thread: the interface thread, the workers, the
    // book's thread and the service.
    const double processStart = Device::processMs();
    for (auto _ : bench) {
        device.retitle(editedId, ++edit);
        longest.keepLonger(device.passWithLongestStall());
    }
    bench.counters["longestStallMs"] = longest.wallMs;
    bench.counters["longestTurnCpuMs"] = longest.threadMs;
    bench.counters["cpuMsPerPass"] = (Device::processMs() - processStart) / edit;
    bench.counters["passes"] = static_cast<double>(device.sync->passCount());
}

void BM_OneRecordPassOfTenThousandThings(benchmark::State& bench) {
    oneRecordPasses(bench, bookOfThings, "thing-0");
}
BENCHMARK(BM_OneRecordPassOfTenThousandThings)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same book with 20 done occurrences per thing: a copy of the whole state costs
// about twenty times as much.
void BM_OneRecordPassOfTenThousandThingsWithHistory(benchmark::State& run) {
    oneRecordPasses(
        run,
        [](const std::string& deviceId) {
            return bench::thingBook(thingCount, 20, stamp, deviceId);
        },
        "tracker-0");
}
BENCHMARK(BM_OneRecordPassOfTenThousandThingsWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Passes that each receive one edit another device sent of a book of 10,000 things with
// 20 done occurrences each; only the receiving device's passes are timed.
void BM_OneRecordReceivedOfTenThousandThingsWithHistory(benchmark::State& bench) {
    application();
    testing::TestCloudService service;
    service.addAccount(email, "correct horse battery");
    VirtualClock clock(std::chrono::system_clock::now());
    Device device(clock, service, "machine-one");
    device.change([&](GlobalState& state) {
        state = bench::thingBook(thingCount, 20, stamp, device.store->deviceId);
    });
    device.passWithLongestStall();
    Device other(clock, service, "machine-two");
    other.passWithLongestStall();
    device.passWithLongestStall();
    Device::Stall longest;
    double cpuMs = 0;
    int edit = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        other.retitle("tracker-0", ++edit);
        other.passWithLongestStall();
        const double cpuStart = Device::processMs();
        bench.ResumeTiming();
        longest.keepLonger(device.passWithLongestStall());
        cpuMs += Device::processMs() - cpuStart;
    }
    if (device.state.trackers.at("tracker-0").value.title != "Edit " + std::to_string(edit))
        bench.SkipWithError("the edit was not received");
    bench.counters["longestStallMs"] = longest.wallMs;
    bench.counters["longestTurnCpuMs"] = longest.threadMs;
    bench.counters["cpuMsPerPass"] = cpuMs / edit;
}
BENCHMARK(BM_OneRecordReceivedOfTenThousandThingsWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FirstFullSyncOfTenThousandThings(benchmark::State& bench) {
    application();
    for (auto _ : bench) {
        testing::TestCloudService service;
        service.addAccount(email, "correct horse battery");
        VirtualClock clock(std::chrono::system_clock::now());
        Device up(clock, service, "machine-up");
        up.change([&](GlobalState& state) { state = bookOfThings(up.store->deviceId); });
        QElapsedTimer timer;
        timer.start();
        double cpuStart = Device::processMs();
        bench.counters["upStallMs"] = up.passWithLongestStall().wallMs;
        bench.counters["upMs"] = static_cast<double>(timer.elapsed());
        bench.counters["upCpuMs"] = Device::processMs() - cpuStart;
        Device down(clock, service, "machine-down");
        timer.start();
        cpuStart = Device::processMs();
        bench.counters["downStallMs"] = down.passWithLongestStall().wallMs;
        bench.counters["downMs"] = static_cast<double>(timer.elapsed());
        bench.counters["downCpuMs"] = Device::processMs() - cpuStart;
        if (down.state.trackers.size() != thingCount)
            bench.SkipWithError("the second device did not receive every thing");
    }
}
BENCHMARK(BM_FirstFullSyncOfTenThousandThings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace norvalle
