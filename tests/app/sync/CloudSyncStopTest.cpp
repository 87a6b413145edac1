// No request of the driver outlives it, a sign-out or the quit: each is aborted where it
// stands, whatever the service does.
#include "tests/app/sync/SyncFixture.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// Each test holds requests at the test service with a 30 s stall and then ends them by another
// route: the driver's destruction, a sign-out or the end of the quit wait. The waits are far
// shorter than the stall, so a request that ends in time was aborted, not answered.
class CloudSyncStop : public SyncFixture {
public:
    // The fault must match the request that start sends. If the two drift apart, the request is
    // answered normally and the case no longer tests an abort.
    struct Case {
        const char* name;
        testing::ServiceFault fault;
        std::function<void(CloudSync&)> start;
    };

    static std::vector<Case> stalledRequests() {
        const auto ignore = [](const std::optional<CloudError>&) {};
        return {
            {"account read",
             {.method = "GET", .path = "account", .stall = 30s},
             [](CloudSync& sync) { sync.refreshAccount(); }},
            {"device list",
             {.method = "GET", .path = "devices", .stall = 30s},
             [ignore](CloudSync& sync) { sync.refreshDevices(ignore); }},
            {"device removal",
             {.method = "DELETE", .path = "devices/*", .stall = 30s},
             [ignore](CloudSync& sync) {
                 // The device is made up. The case needs only the DELETE to go out, and the
                 // wildcard in the fault's path matches whatever id it carries.
                 sync.removeDevice(
                     {"mac-0000ffff", "Gone", "mac", "2025-01-01T00:00:00Z", {}, false}, ignore);
             }},
            {"new link",
             {.method = "POST", .path = "shares", .stall = 30s},
             [](CloudSync& sync) { sync.createShare("thing-1", "Grace", [](auto) {}); }},
            {"withdrawn link",
             {.path = "shares*", .stall = 30s},
             [ignore](CloudSync& sync) {
                 // The fault above names no method and ends in a wildcard, so it is tied neither
                 // to one verb nor to the exact path of this link.
                 sync.stopSharing({"link-1", "thing-1", "Grace", "https://x.example/s/1",
                                   "2025-03-14T09:00:00.000Z"},
                                  ignore);
             }},
            {"log-in",
             {.method = "POST", .path = "auth/login", .stall = 30s},
             [ignore](CloudSync& sync) { sync.logIn(email, "correct horse battery", ignore); }},
            {"sign-up code",
             {.method = "POST", .path = "signup/code", .stall = 30s},
             [ignore](CloudSync& sync) { sync.sendSignupCode("new@example.org", ignore); }},
        };
    }
};

TEST_F(CloudSyncStop, AStalledRequestEndsWithTheDriver) {
    for (const Case& test : stalledRequests()) {
        SCOPED_TRACE(test.name);
        SyncDevice& device = startedDevice(std::string("machine-") + test.name);
        service.addFault(test.fault);
        test.start(*device.sync);
        // The condition never holds, so this is a plain wait that gives the request time to reach
        // the service.
        waitUntil([] { return false; }, 300);
        // Without a running job the destruction below would be quick for the wrong reason, and the
        // case would prove nothing.
        ASSERT_GT(device.sync->runningJobs(), 0u);
        QElapsedTimer elapsed;
        elapsed.start();
        device.sync.reset();
        EXPECT_LT(elapsed.elapsed(), 2000);
        // The stall and the devices are removed before the next row, which must start its own
        // device against a service that answers.
        service.clearFaults();
        devices.clear();
    }
}

TEST_F(CloudSyncStop, ASignOutAbortsTheAccountsRequests) {
    SyncDevice& device = startedDevice();
    service.addFault({.method = "GET", .path = "devices", .stall = 30s});
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. An answer without an error still counts as an answer.
    std::optional<std::optional<CloudError>> answer;
    device.sync->refreshDevices(
        [&answer](const std::optional<CloudError>& error) { answer = error; });
    waitUntil([] { return false; }, 300);
    device.sync->signOut(std::nullopt, true);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 2000));
    // A list aborted by the sign-out must not be remembered as a service that could not be
    // reached.
    EXPECT_FALSE(device.sync->devicesUnreachable());
}

// A request started once the quit push has begun is stopped when the quit wait ends.
TEST_F(CloudSyncStop, TheQuitWaitEndsWhatStartedAfterTheQuit) {
    SyncDevice& device = startedDevice();
    service.addFault({.method = "POST", .path = "journal", .stall = 30s});
    service.addFault({.method = "GET", .path = "devices", .stall = 30s});
    // A real change, followed by noteChange, gives the quit something to push. The stalled POST
    // then keeps that push open, so quit returns true and completes later.
    putSetting(device.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z",
               device.store->deviceId);
    device.sync->noteChange();
    int completions = 0;
    ASSERT_TRUE(device.sync->quit([&completions](auto) { ++completions; }));
    device.sync->refreshDevices([](auto) {});
    waitUntil([] { return false; }, 300);
    // The wait is ended by moving the virtual clock, not by real time. After that both the push
    // and the later device list must be gone, with the completion called exactly once.
    clock.advance(std::chrono::seconds(device.services->timing.quitWaitSeconds));
    ASSERT_TRUE(
        waitUntil([&] { return completions == 1 && device.sync->runningJobs() == 0; }, 2500));
}

} // namespace
} // namespace norvalle
