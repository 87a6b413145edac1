// The sync driver's device list in the notification refresh: read at start, and again
// when the driver tells of a changed list or of a join; no list counts while the
// device does not sync.
#include "tests/app/model/notifications/NotificationFixture.hpp"

namespace norvalle {
namespace {

using ::testing::IsEmpty;
using Authorization = NotificationAuthorization;

class AccountDevicesTest : public NotificationFixture {};

TEST_F(AccountDevicesTest, TheDriversDeviceListDecidesWhetherThisDeviceRings) {
    // This device is the fixture's "mac-0000aaaa".
    const std::vector<AccountDevice> two{
        {"mac-0000aaaa", "Mac", "macos", "2024-01-01T00:00:00.000Z", std::nullopt, true},
        {"ios-1", "Phone", "ios", "2024-02-01T00:00:00.000Z", std::nullopt, false}};
    using Devices = std::optional<std::vector<AccountDevice>>;
    struct Case {
        const char* name;
        SyncPhase phaseAtStart;
        Devices devicesAtStart;
        std::optional<std::string> chosen;
        bool enabled;
        // What the driver does then; none leaves it at the start.
        std::function<void()> driver;
        bool rings;
    } cases[] = {
        {"kept from the last launch, the other chosen: withdrawn even when enabled", SyncPhase::on,
         two, "ios-1", true, nullptr, false},
        {"a new list, this one chosen: scheduled even when disabled", SyncPhase::on, std::nullopt,
         "mac-0000aaaa", false,
         [&] {
             syncChanges.devices = two;
             syncChanges.onDevices();
         },
         true},
        {"a join with the account's kept list, the other chosen: withdrawn", SyncPhase::off, two,
         "ios-1", true,
         [&] {
             syncChanges.phase = SyncPhase::on;
             syncChanges.onJoined();
         },
         false},
        {"a sign-out: the switch decides again", SyncPhase::on, two, "ios-1", true,
         [&] {
             syncChanges.devices.reset();
             syncChanges.onDevices();
             syncChanges.phase = SyncPhase::off;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        center = std::make_shared<CountingNotificationCenter>();
        center->authorization = Authorization::granted;
        center->putPending(pending("old"));
        NotificationService caseService(center);
        notifications = &caseService;
        syncChanges.phase = c.phaseAtStart;
        syncChanges.devices = c.devicesAtStart;
        start();
        storeOverdueThing();
        model->setReminderDevice(c.chosen);
        model->setNotificationsEnabled(c.enabled);
        settle();
        if (c.driver) {
            c.driver();
            settle();
        }
        if (c.rings) {
            EXPECT_FALSE(center->added.empty());
        } else {
            EXPECT_THAT(center->pendingRequests(), IsEmpty()) << "every request withdrawn";
        }
        EXPECT_EQ(model->hasOtherDevices(), !c.rings || c.chosen == "mac-0000aaaa");
        model.reset();
    }
}

} // namespace
} // namespace norvalle
