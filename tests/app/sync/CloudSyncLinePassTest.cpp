// Passes that start from the lines the state wrote since the last pass: what they send,
// read and store without a copy of the whole state, and the whole pass they hand over
// to when the account copy moved under them.
#include "tests/app/sync/SyncFixture.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class CloudSyncLinePass : public SyncFixture {
protected:
    // A started device that tells its written lines.
    SyncDevice& tellingDevice(const std::string& machine) {
        SyncDevice& device = addDevice(machine);
        device.signedIn(service, email);
        device.tellWrittenLines();
        device.sync->start();
        device.settle();
        return device;
    }

    static void writeSetting(SyncDevice& device, const std::string& key, const std::string& value,
                             const std::string& stamp) {
        device.write({recordLineKey("settings", key)}, [&](GlobalState& state) {
            putSetting(state, key, value, stamp, device.store->deviceId);
        });
        device.sync->noteChange();
    }

    static GlobalState accountCopy(SyncDevice& device) {
        return device.store->database.sync(
            [](BookDatabase& db) { return db.readMemory().journal.account; });
    }
};

TEST_F(CloudSyncLinePass, AWrittenLineIsSentAndStoredWithoutTheWholeState) {
    SyncDevice& first = tellingDevice("machine-one");
    const int copies = first.wholeCopies;
    writeSetting(first, "theme", "dark", "2025-03-14T09:00:00.000Z");
    run(20s);

    EXPECT_EQ(first.wholeCopies, copies);
    EXPECT_EQ(first.sync->sentCount(), 1);
    EXPECT_EQ(accountCopy(first).settings.at("theme").value, "dark");
    SyncDevice& second = startedDevice("machine-two");
    EXPECT_EQ(second.state.settings.at("theme").value, "dark");
}

// The other device's lines are merged from the lines its batches name; the state and the
// book take the lines brought, and the next pass still needs no whole state.
TEST_F(CloudSyncLinePass, WhatAnotherDeviceSentIsMergedFromItsLines) {
    SyncDevice& first = tellingDevice("machine-one");
    SyncDevice& second = startedDevice("machine-two");
    putSetting(second.state, "lang", "fr", "2025-03-14T09:00:00.000Z", second.store->deviceId);
    putSetting(second.state, "theme", "light", "2025-03-14T09:00:00.000Z", second.store->deviceId);
    second.sync->noteChange();
    run(20s);

    const int copies = first.wholeCopies;
    writeSetting(first, "theme", "dark", "2025-03-14T09:05:00.000Z");
    run(20s);
    writeSetting(first, "week", "monday", "2025-03-14T09:06:00.000Z");
    run(20s);

    EXPECT_EQ(first.wholeCopies, copies);
    EXPECT_EQ(first.state.settings.at("lang").value, "fr");
    EXPECT_EQ(first.state.settings.at("theme").value, "dark");
    const GlobalState book =
        first.store->database.sync([](BookDatabase& db) { return db.loadBook(); });
    EXPECT_EQ(book.settings.at("lang").value, "fr");
    EXPECT_EQ(accountCopy(first).settings.size(), 3u);

    second.sync->kick(SyncReason::manual);
    second.settle();
    EXPECT_EQ(second.state.settings.at("theme").value, "dark");
    EXPECT_EQ(second.state.settings.at("week").value, "monday");
}

// The same line written on both devices: the later write wins on both, as the whole
// pass would have it.
TEST_F(CloudSyncLinePass, ALineWrittenOnBothDevicesEndsAsTheLaterWrite) {
    SyncDevice& first = tellingDevice("machine-one");
    SyncDevice& second = tellingDevice("machine-two");
    writeSetting(second, "theme", "light", "2025-03-14T09:10:00.000Z");
    run(20s);
    writeSetting(first, "theme", "dark", "2025-03-14T09:05:00.000Z");
    run(20s);
    second.sync->kick(SyncReason::manual);
    second.settle();

    EXPECT_EQ(first.state.settings.at("theme").value, "light");
    EXPECT_EQ(second.state.settings.at("theme").value, "light");
    EXPECT_EQ(accountCopy(first), accountCopy(second));
}

// A write of the whole account copy elsewhere (here, the quit push of the run before)
// leaves the lines with nothing to be told against: the next pass reads the whole state.
TEST_F(CloudSyncLinePass, AnAccountCopyWrittenElsewhereStartsAWholePass) {
    SyncDevice& first = tellingDevice("machine-one");
    writeSetting(first, "theme", "dark", "2025-03-14T09:00:00.000Z");
    bool pushed = false;
    ASSERT_TRUE(first.sync->pushAtQuit([&pushed] { pushed = true; }));
    ASSERT_TRUE(waitUntil([&pushed] { return pushed; }));

    const int copies = first.wholeCopies;
    // After the quit the driver starts no pass: the next run's driver does.
    first.makeDriver();
    first.sync->start();
    writeSetting(first, "lang", "fr", "2025-03-14T09:01:00.000Z");
    run(20s);
    EXPECT_GT(first.wholeCopies, copies);
    EXPECT_EQ(accountCopy(first).settings.at("lang").value, "fr");
}

} // namespace
} // namespace norvalle
