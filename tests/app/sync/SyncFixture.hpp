#pragma once

// Devices of one account, each with its own folder, book, defaults, keychain and
// machine id, a sync driver against the HTTPS test service, and one virtual clock.

#include "app/model/state/StateChanges.hpp"
#include "app/network/CurlTransport.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"
#include "tests/support/FakeKeychain.hpp"
#include "tests/support/FakeSyncPlatform.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace norvalle {

// The one application of the test program: outcomes of workers come back through its
// event loop. Never destroyed: at exit Qt's thread storage is gone before statics are.
// A program whose widget tests made their application first keeps that one.
inline QCoreApplication& syncTestApplication() {
    // A test program of widgets has made its own application first.
    if (QCoreApplication* running = QCoreApplication::instance())
        return *running;
    static int argc = 1;
    static char name[] = "test_app_sync";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

// Runs the event loop until the condition holds or five seconds have passed.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    syncTestApplication();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline SyncTiming shippedTiming() {
    return SyncTiming::load(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "sync.json");
}

// The shipped timing without the background activity, whose passes would come between
// the ones a test counts.
inline SyncTiming timingWithoutBackground() {
    SyncTiming timing = shippedTiming();
    timing.backgroundEverySeconds = 7 * 24 * 3600;
    return timing;
}

inline CloudLimits shippedLimits() {
    return CloudLimits::load(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "cloud.openapi.json");
}

// A setting record, the simplest line a device can write.
inline void putSetting(GlobalState& state, const std::string& key, const std::string& value,
                       const std::string& stamp, const std::string& device) {
    state.settings.insert_or_assign(key, Stamped<std::string>(value, stamp, device));
}

struct SyncDevice {
    SyncDevice(Clock& clock, testing::TestCloudService& service, const std::string& machine,
               SyncTiming timing = shippedTiming()) {
        writeFile(folder / "machine-id", machine + "\n");
        store = std::make_unique<StateStore>(defaults, folder / "Norvalle", folder / "machine-id");
        store->load();
        auto transport = std::make_shared<CurlTransport>(
            CurlTransport::Options{service.caFile(), std::chrono::seconds(5)});
        const std::string base = service.baseURL();
        const std::string server = base.substr(8, base.find('/', 8) - 8);
        services = std::make_unique<CloudSyncServices>(
            CloudSyncServices{clock, defaults, keychain, transport, transport, activation, wake,
                              network, std::move(timing), shippedLimits(), base, server,
                              "Test machine " + machine, "FR", "fr"});
        makeDriver();
    }

    void makeDriver() {
        sync.reset();
        sync = std::make_unique<CloudSync>(*store, *services);
        sync->setCurrentState([this] {
            ++wholeCopies;
            return SyncDriver::copied(state);
        });
        sync->setIsStateEmpty([this] { return state.isEmpty(); });
        // As the model does: merged into the state, which may have moved meanwhile.
        sync->setReceive([this](const GlobalState& merged) {
            state = Merge::merge(merged, state);
            if (linesTold)
                noteWritten(everyLineKey(merged));
        });
        if (linesTold)
            tellWrittenLines();
        // The session is read off the interface thread.
        EXPECT_TRUE(waitUntil([this] { return sync->keychainAnswered(); }));
    }

    // From now on the driver is told the lines written since a revision, as the model
    // tells them: every change of the state must then go through write().
    void tellWrittenLines() {
        linesTold = true;
        sync->setChangedLines([this](std::optional<std::int64_t> seen) {
            return changes.linesSince(state, revision, seen);
        });
        sync->setCurrentLines(
            [this](const std::set<std::string>& keys) { return restricted(state, keys); });
    }

    // Writes the lines under `keys` of the state, and no other.
    void write(const std::set<std::string>& keys, const std::function<void(GlobalState&)>& edit) {
        edit(state);
        noteWritten(keys);
    }

    void noteWritten(const std::set<std::string>& keys) { changes.noteEdit(++revision, keys); }

    // Signs the device into the account the way a finished log-in leaves it.
    void signedIn(testing::TestCloudService& service, const std::string& email) {
        keychain.items[sync->serverName() + "/token"] = service.signIn(email, store->deviceId);
        SavedAccount saved;
        saved.email = email;
        defaults.setString("cloud." + sync->serverName(), saved.encoded());
        makeDriver();
    }

    // Runs the event loop until no pass or request of the driver is under way.
    void settle() const {
        EXPECT_TRUE(waitUntil([this] { return !sync->isRunning() && sync->runningJobs() == 0; }));
    }

    TempFolder folder;
    MemoryDefaults defaults;
    FakeKeychain keychain;
    FakeActivationNotices activation;
    FakeWakeNotices wake;
    FakeNetworkMonitor network;
    std::unique_ptr<StateStore> store;
    std::unique_ptr<CloudSyncServices> services;
    GlobalState state;
    // How many times the driver asked for a copy of the whole state.
    int wholeCopies = 0;
    bool linesTold = false;
    std::int64_t revision = 0;
    StateChanges changes;
    std::unique_ptr<CloudSync> sync;
};

class SyncFixture : public ::testing::Test {
public:
    static constexpr const char* email = "ada@example.org";

    SyncFixture() {
        syncTestApplication();
        service.addAccount(email, "correct horse battery");
        service.setNow(clock.wallNow());
    }

    // Time runs on second by second, the service's clock with it; every pass started
    // on the way runs to its end before the time moves on.
    void run(std::chrono::seconds duration, const std::function<void()>& eachSecond = {}) {
        for (auto second = 0; second < duration.count(); ++second) {
            clock.advance(std::chrono::seconds(1));
            service.setNow(clock.wallNow());
            for (auto* device : devices)
                device->settle();
            if (eachSecond)
                eachSecond();
        }
    }

    SyncDevice& addDevice(const std::string& machine, SyncTiming timing = shippedTiming()) {
        owned.push_back(std::make_unique<SyncDevice>(clock, service, machine, std::move(timing)));
        devices.push_back(owned.back().get());
        return *owned.back();
    }

    // A signed-in device whose launch pass has run.
    SyncDevice& startedDevice(const std::string& machine = "machine-one",
                              SyncTiming timing = shippedTiming()) {
        SyncDevice& device = addDevice(machine, std::move(timing));
        device.signedIn(service, email);
        device.sync->start();
        device.settle();
        return device;
    }

    // Starts an operation that reports through a Done and waits for its answer.
    static std::optional<CloudError> await(const std::function<void(CloudSync::Done)>& operation) {
        std::optional<std::optional<CloudError>> answer;
        operation([&answer](const std::optional<CloudError>& error) { answer = error; });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(CloudError("no_answer", 0));
    }

    // The requests that reached the service with this method and path.
    std::size_t requestsTo(const std::string& method, const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : service.requests())
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }

    testing::TestCloudService service;
    VirtualClock clock{
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now())};
    std::vector<std::unique_ptr<SyncDevice>> owned;
    std::vector<SyncDevice*> devices;
};

} // namespace norvalle
