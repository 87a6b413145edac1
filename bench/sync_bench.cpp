// The sync driver against the HTTPS test service: a pass that sends one changed record
// of a book of 10,000 things, with the longest the interface thread was kept busy, and
// the first full sync of such a book up and down.
#include "SampleSchedules.hpp"
#include "app/network/CurlTransport.hpp"
#include "app/sync/CloudSync.hpp"
#include "tests/support/FakeKeychain.hpp"
#include "tests/support/FakeSyncPlatform.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

constexpr int thingCount = 10'000;
constexpr const char* email = "bench@example.org";
constexpr const char* stamp = "2025-03-14T09:00:00.000Z";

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
        sync = std::make_unique<CloudSync>(
            *store,
            CloudSyncServices{clock, defaults, keychain,
                              std::make_shared<CurlTransport>(CurlTransport::Options{
                                  service.caFile(), std::chrono::seconds(30)}),
                              activation, wake, network, SyncTiming::load(root / "sync.json"),
                              CloudLimits::load(root / "cloud.openapi.json"), base, server,
                              "Bench " + machine, std::nullopt, "fr"});
        sync->setCurrentState([this] { return state; });
        // The model's merge is the model's cost; the driver's own turns are measured here.
        sync->setReceive([this](const GlobalState& merged) { state = merged; });
    }

    // Runs one pass to its end; the longest single turn of the event loop meanwhile.
    double passWithLongestStall() {
        sync->kick(SyncReason::manual);
        double longest = 0;
        QElapsedTimer turn;
        while (sync->isRunning() || sync->runningJobs() > 0) {
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        }
        return longest;
    }

    TempFolder folder;
    MemoryDefaults defaults;
    FakeKeychain keychain;
    FakeActivationNotices activation;
    FakeWakeNotices wake;
    FakeNetworkMonitor network;
    std::unique_ptr<StateStore> store;
    GlobalState state;
    std::unique_ptr<CloudSync> sync;
};

void BM_OneRecordPassOfTenThousandThings(benchmark::State& bench) {
    application();
    testing::TestCloudService service;
    service.addAccount(email, "correct horse battery");
    VirtualClock clock(std::chrono::system_clock::now());
    Device device(clock, service, "machine-one");
    device.state = bookOfThings(device.store->deviceId);
    device.passWithLongestStall();
    double longestStall = 0;
    int edit = 0;
    for (auto _ : bench) {
        auto& thing = device.state.trackers.at("thing-0");
        thing.value.title = "Edit " + std::to_string(++edit);
        device.sync->noteChange();
        longestStall = std::max(longestStall, device.passWithLongestStall());
    }
    bench.counters["longestStallMs"] = longestStall;
    bench.counters["passes"] = static_cast<double>(device.sync->passCount());
}
BENCHMARK(BM_OneRecordPassOfTenThousandThings)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstFullSyncOfTenThousandThings(benchmark::State& bench) {
    application();
    for (auto _ : bench) {
        testing::TestCloudService service;
        service.addAccount(email, "correct horse battery");
        VirtualClock clock(std::chrono::system_clock::now());
        Device up(clock, service, "machine-up");
        up.state = bookOfThings(up.store->deviceId);
        QElapsedTimer timer;
        timer.start();
        up.passWithLongestStall();
        bench.counters["upMs"] = static_cast<double>(timer.elapsed());
        Device down(clock, service, "machine-down");
        timer.start();
        down.passWithLongestStall();
        bench.counters["downMs"] = static_cast<double>(timer.elapsed());
        if (down.state.trackers.size() != thingCount)
            bench.SkipWithError("the second device did not receive every thing");
    }
}
BENCHMARK(BM_FirstFullSyncOfTenThousandThings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace norvalle
