/*
 * Checks when the model refreshes the planned notifications and what a refresh does to those
 * pending. Changes to the state, the switch or the devices ask for a refresh, which waits until
 * half a second has gone by without another request. The tests make such changes, let settle()
 * move the clock one second, and then look at the centre in memory. There, statusReads counts the
 * refreshes that reach scheduling, while added and removals show what they did.
 */
#include "tests/app/model/notifications/NotificationFixture.hpp"

namespace norvalle {
namespace {

using ::testing::IsEmpty;
using Authorization = NotificationAuthorization;

class NotificationRefreshTest : public NotificationFixture {};

TEST_F(NotificationRefreshTest, ABurstOfTriggersGivesOneRefreshHalfASecondAfterTheLast) {
    center->authorization = Authorization::granted;
    start();
    storeOverdueThing();
    settle();
    EXPECT_EQ(center->statusReads, 1) << "the start and the commit made one refresh";
    EXPECT_FALSE(center->added.empty());

    for (int trigger = 0; trigger < 3; ++trigger) {
        // Setting the value it already has still asks for a refresh, which makes this call a handy
        // trigger throughout the tests.
        model->setNotificationsEnabled(true);
        clock.advance(std::chrono::milliseconds(200));
    }
    // The triggers fall at 0, 200 and 400 ms, and the loop ends at 600. This step leads to 890,
    // 490 ms after the last trigger, and the next 10 ms complete the half second.
    clock.advance(std::chrono::milliseconds(290));
    EXPECT_EQ(center->statusReads, 1);
    clock.advance(std::chrono::milliseconds(10));
    EXPECT_EQ(center->statusReads, 2);
    settle();
    EXPECT_EQ(center->statusReads, 2);
}

// The switch is off here, which would normally withdraw the pending request. It stays, because an
// overridden day keeps the refresh from touching the centre at all.
TEST_F(NotificationRefreshTest, WithTheDayOverriddenNothingIsScheduledOrWithdrawn) {
    center->authorization = Authorization::granted;
    center->putPending(pending("kept"));
    defaults.setString("today", "2025-04-01");
    start();
    storeOverdueThing();
    model->setNotificationsEnabled(false);
    settle();
    EXPECT_THAT(center->added, IsEmpty());
    EXPECT_THAT(center->removals, IsEmpty());
    EXPECT_EQ(center->pendingRequests().size(), 1u);
}

TEST_F(NotificationRefreshTest, TheAccountsDevicesDecideWhetherThisOneRings) {
    using Member = ReminderDevice::Member;
    // The first is this device, under the fixture's own id.
    const std::vector<Member> two{{"mac-0000aaaa", "macos", "2024-01-01T00:00:00.000Z"},
                                  {"ios-1", "ios", "2024-02-01T00:00:00.000Z"}};
    // With two devices the chosen one decides and the switch is ignored, so this device rings even
    // when disabled. With no list, or a list of one, the switch decides and the choice is ignored.
    // A chosen id that is not in the list falls back to the phone.
    struct Case {
        const char* name;
        std::optional<std::vector<Member>> devices;
        std::optional<std::string> chosen;
        bool enabled;
        bool rings;
    } cases[] = {
        {"the other device chosen, enabled", two, "ios-1", true, false},
        {"this device chosen, disabled", two, "mac-0000aaaa", false, true},
        {"a chosen device gone: the phone", two, "mac-gone", true, false},
        {"sync off, disabled", std::nullopt, "ios-1", false, false},
        {"one device only, enabled", std::vector<Member>{two[0]}, "ios-1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        center = std::make_shared<CountingNotificationCenter>();
        center->authorization = Authorization::granted;
        center->putPending(pending("old"));
        NotificationService caseService(center);
        notifications = &caseService;
        start();
        storeOverdueThing();
        model->setReminderDevice(c.chosen);
        model->setNotificationsEnabled(c.enabled);
        // The three settings come within one burst, so a single refresh sees them together.
        model->setAccountDevices(c.devices);
        settle();
        EXPECT_EQ(!center->added.empty(), c.rings);
        // The reminder device is this one when it rings, and also when there is no list or fewer
        // than two devices, even if the switch is off. With sync off and disabled, nothing rings,
        // yet the id is still this device's.
        EXPECT_EQ(model->reminderDeviceId() == "mac-0000aaaa",
                  c.rings || !c.devices || c.devices->size() < 2);
        if (!c.rings) {
            EXPECT_THAT(center->pendingRequests(), IsEmpty()) << "every request withdrawn";
        }
        // The model goes before caseService, which it reaches through a plain pointer and which
        // ends with this pass of the loop.
        model.reset();
    }
}

TEST_F(NotificationRefreshTest, AnEmptyPlanNeverPromptsButClearsWhatIsPendingOnceGranted) {
    // No thing is stored in this test, so the plan is empty and the old request is the one thing a
    // refresh could change.
    center->putPending(pending("old"));
    start();
    settle();
    EXPECT_EQ(center->authorization, Authorization::notDetermined) << "no prompt";
    EXPECT_EQ(center->pendingRequests().size(), 1u);

    center->authorization = Authorization::granted;
    // The permission was changed directly in the centre, so the service has to read it again
    // before the next refresh can act on it.
    service.refreshAuthorization();
    model->setNotificationsEnabled(true);
    settle();
    EXPECT_THAT(center->pendingRequests(), IsEmpty());
}

TEST_F(NotificationRefreshTest,
       PermissionIsAskedWhenThereIsSomethingToNotifyAndDenialChangesNothing) {
    // The centre will answer the prompt with a refusal.
    center->grantsAuthorization = false;
    center->putPending(pending("old"));
    start();
    storeOverdueThing();
    settle();
    EXPECT_EQ(center->authorization, Authorization::denied) << "asked once there was something";
    EXPECT_THAT(center->added, IsEmpty());
    // The old request stays: without permission a refresh neither adds nor withdraws.
    EXPECT_THAT(center->removals, IsEmpty());

    // The user resets the permission: the next refresh learns it, the one after asks.
    center->authorization = Authorization::notDetermined;
    center->grantsAuthorization = true;
    for (int refresh = 0; refresh < 2; ++refresh) {
        model->setNotificationsEnabled(true);
        settle();
    }
    ASSERT_FALSE(center->added.empty());
    const auto pendings = center->pendingRequests();
    EXPECT_TRUE(std::any_of(pendings.begin(), pendings.end(), [](const auto& notification) {
        return notification.body.find("Water the ficus") != std::string::npos;
    })) << "rendered with the thing's title";
}

TEST_F(NotificationRefreshTest, AReceivedStateRefreshesOnlyWhenItBringsSomethingNew) {
    center->authorization = Authorization::granted;
    start();
    storeOverdueThing();
    settle();
    const std::int64_t revision = model->stateRevision();
    // Receiving the model's own state brings nothing new, so neither the revision nor the refresh
    // count may move.
    model->receive(model->state());
    settle();
    EXPECT_EQ(model->stateRevision(), revision);
    EXPECT_EQ(center->statusReads, 1) << "no refresh";

    GlobalState incoming = model->state();
    Tracker other = monthly("t-other", "Feed the cat");
    // Stamped by another device, as a record that arrives through sync would be.
    incoming.trackers.insert_or_assign(
        "t-other", Stamped<Tracker>(other, "2025-03-14T09:00:00.000Z", "mac-0000bbbb"));
    model->receive(incoming);
    settle();
    EXPECT_GT(model->stateRevision(), revision);
    EXPECT_EQ(center->statusReads, 2);
    EXPECT_FALSE(undo.canUndo()) << "received, not done here";
}

} // namespace
} // namespace norvalle
