// The driver's resources, its saved account state and what creation makes of them.
#include "app/presentation/BrokenResource.hpp"
#include "app/sync/DesktopSyncFactory.hpp"
#include "app/sync/SyncResources.hpp"
#include "tests/app/sync/SyncFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"

namespace norvalle {
namespace {

// The failure count starts at one, so retryDelay(1) is the first entry, 15 s. The fifth failure
// reaches the last of the five delays, 3600 s, and the sixth gets it again. These numbers pin the
// shipped values, so a change to them must be made here too.
TEST(SyncResources, TheShippedTimingRetriesInTurnAndRepeatsTheLastDelay) {
    const SyncTiming timing = shippedTiming();
    std::vector<std::int64_t> delays;
    for (int failures = 1; failures <= 6; ++failures)
        delays.push_back(timing.retryDelay(failures));
    EXPECT_EQ(delays, (std::vector<std::int64_t>{15, 60, 300, 900, 3600, 3600}));
    EXPECT_EQ(shippedLimits().clockSkewToleranceSeconds, 120);
}

TEST(SyncResources, ABrokenTimingStopsTheStart) {
    // Each row spoils one thing and leaves the rest valid. The first three break retrySeconds
    // while stalledAfterSeconds is present, and the fourth keeps a good [15] and drops
    // stalledAfterSeconds. The row "[15, 0.5]" has a good first entry, so checking only that one
    // would not be enough.
    struct Case {
        const char* name;
        const char* retrySeconds;
        bool stalledAfter;
    } cases[] = {
        {"no retry delay", "[]", true},
        {"a delay under a second", "[15, 0.5]", true},
        {"a delay of none", "[0]", true},
        {"no stalledAfterSeconds", "[15]", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder temp;
        // The optional key brings its own trailing comma, so the text stays valid JSON when the
        // key is left out. Otherwise the fourth row would throw for bad syntax and say nothing
        // about the missing key.
        writeFile(temp / "sync.json",
                  std::string(R"({"afterChange": {"quietSeconds": 20, "maxSeconds": 120},
                       "foregroundAfterSeconds": 300, "backgroundEverySeconds": 3600,
                       "retrySeconds": )") +
                      test.retrySeconds + R"(, "quitWaitSeconds": 8, )" +
                      (test.stalledAfter ? R"("stalledAfterSeconds": 86400, )" : "") +
                      R"("journal": {"massDeletionLines": 20, "massDeletionShare": 0.3,
                       "snapshotAfterBytes": 2000000, "snapshotAfterShare": 0.5}})");
        EXPECT_THROW(SyncTiming::load(temp / "sync.json"), BrokenResource);
    }
}

TEST(SyncResources, TheStartReadsTheResourcesOrStopsWithOneLine) {
    // Only the third host has a port. The two expectations below show that it becomes both the
    // base URL and the server name, and that the port is kept in each.
    const Domains domains{{"www.example.org", "account.example.org", "api.example.org:8443"}, {}};
    const auto shipped = SyncResources::load(NORVALLE_RESOURCE_DIR, domains);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->baseURL, "https://api.example.org:8443");
    EXPECT_EQ(shipped->serverName, "api.example.org:8443");

    TempFolder temp;
    // The copied file is the shipped one, so the broken sync.json is the one thing left to
    // complain about and the single line can be tied to it.
    std::filesystem::copy_file(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "cloud.openapi.json",
                               temp / "cloud.openapi.json");
    writeFile(temp / "sync.json", R"({"retrySeconds": []})");
    CapturedDiagnostics diagnostics;
    EXPECT_FALSE(SyncResources::load(temp.path(), domains));
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    // With a start position of 0, rfind works as a prefix test. The line must begin with the
    // resource's name, while the wording after it stays free.
    EXPECT_EQ(diagnostics.lines()[0].rfind("Resources: sync.json: ", 0), 0u);
}

TEST(SyncResources, TheBackupOfferIsReadFromTheTimingResourceAndMayBeLeftOut) {
    const Domains domains{{"www.example.org", "account.example.org", "api.example.org"}, {}};
    const auto shipped = SyncResources::load(NORVALLE_RESOURCE_DIR, domains);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->backupOffer, (BackupOfferSettings{5, {14, 30, 90}}));

    struct Case {
        const char* name;
        const char* json;
        // An empty optional here means that load must throw. That differs from the first row,
        // where BackupOfferSettings{} is a proper result: a resource without the key loads and
        // gives the defaults.
        std::optional<BackupOfferSettings> settings; // none: broken
    } cases[] = {
        {"left out: never offered", R"({})", BackupOfferSettings{}},
        {"no waits", R"({"backupOffer": {"afterThings": 5}})", BackupOfferSettings{5, {}}},
        {"no minimum", R"({"backupOffer": {"againAfterDays": [7]}})",
         BackupOfferSettings{std::nullopt, {7}}},
        {"a minimum below none", R"({"backupOffer": {"afterThings": -1}})", std::nullopt},
        {"a wait that is a text", R"({"backupOffer": {"againAfterDays": ["7"]}})", std::nullopt},
        {"not an object", R"({"backupOffer": [3]})", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder temp;
        writeFile(temp / "sync.json", test.json);
        // Both parts of the offer may be missing on their own: a minimum without waits gives an
        // empty list, and waits without a minimum give no minimum. A value that is present but of
        // the wrong kind or negative is refused, not replaced by a default.
        if (test.settings) {
            EXPECT_EQ(BackupOfferSettings::load(temp / "sync.json"), *test.settings);
        } else {
            EXPECT_THROW(BackupOfferSettings::load(temp / "sync.json"), BrokenResource);
        }
    }
}

TEST(SavedAccountCoding, EveryFieldSurvivesAndBadDataReadsAsNothing) {
    SavedAccount saved;
    saved.email = "ada@example.org";
    // The time is one second past midnight, so a coding that kept only the day would fail the
    // comparison below.
    saved.lastSuccess =
        std::chrono::sys_days(std::chrono::year(2025) / 3 / 14) + std::chrono::seconds(1);
    saved.stop = SyncStop::deviceRemoved;
    saved.share = ShareMemory{3, {{"t-1", "digest"}}, {}};
    saved.deletionScheduledAt = "2025-04-01T00:00:00Z";
    saved.devices =
        std::vector<AccountDevice>{{"mac-1", "Mac", "mac", "2025-01-01T00:00:00Z", {}, true}};
    saved.failingSince = saved.lastSuccess;
    saved.dismissedNotice = "unreachable:2025-03-14T00:00:01Z";
    // The whole struct is compared, so a field lost in the coding shows up only if it was given a
    // value above that differs from its default. A new field needs such a value here as well.
    EXPECT_EQ(SavedAccount::decoded(saved.encoded()), saved);
    // Seconds since 2001 with a fraction, as earlier versions wrote them.
    EXPECT_EQ(SavedAccount::decoded(R"({"lastSuccess": 0.5, "extra": 1})")->lastSuccess,
              std::chrono::sys_days(std::chrono::year(2001) / 1 / 1) +
                  std::chrono::milliseconds(500));
    // One bad field spoils the whole text, so nothing is read from the good ones. The rows are
    // text that does not parse, an unknown stop name, a number for a text, an array at the top,
    // and a time far beyond what a 64-bit count of seconds can hold, which has to be caught before
    // it is converted.
    for (const char* bad : {"not json", R"({"stop": "paused"})", R"({"email": 3})", "[]",
                            R"({"lastSuccess": 1e300})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SavedAccount::decoded(bad));
    }
}

// addDevice already leaves a driver in place, which is why serverName can be asked at once. The
// tests then prepare the defaults and the keychain and call makeDriver, so that a new driver is
// created from exactly that content.
class CloudSyncState : public SyncFixture {};

TEST_F(CloudSyncState, NothingSavedAndNoTokenStartsOffWithoutWriting) {
    SyncDevice& device = addDevice("machine-one");
    // The count is taken after addDevice, so the comparison covers only what makeDriver writes.
    const int writes = device.defaults.writes;
    device.makeDriver();
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_FALSE(device.sync->stop());
    EXPECT_EQ(device.sync->saved(), SavedAccount{});
    EXPECT_EQ(device.defaults.writes, writes);
    EXPECT_FALSE(device.sync->leftTheVault());
}

TEST_F(CloudSyncState, UndecodableSavedStateStartsEmptyAndIsReplacedAtTheNextSave) {
    SyncDevice& device = addDevice("machine-one");
    // The saved state has one key per server, made of "cloud." and the server name. The tests
    // write to this key directly to stand in for an earlier run.
    const std::string key = "cloud." + device.sync->serverName();
    // This is valid JSON with a usable email, but the stop name is unknown. The decoding gives
    // nothing for it, so the email is not taken over either.
    device.defaults.setString(key, R"({"email": "ada@example.org", "stop": "paused"})");
    device.keychain.items[device.sync->serverName() + "/token"] =
        service.signIn(email, device.store->deviceId);
    device.makeDriver();
    EXPECT_EQ(device.sync->saved(), SavedAccount{});
    EXPECT_EQ(device.sync->phase(), SyncPhase::on) << "the token alone signs in";
    EXPECT_EQ(device.defaults.string(key), R"({"email": "ada@example.org", "stop": "paused"})");
    // Dismissing a notice serves as a small action that saves. Until then the unreadable text
    // stays as it was, and afterwards it is replaced by the encoding of an empty state, "{}".
    device.sync->dismiss({SyncNotice::Kind::update, std::nullopt});
    EXPECT_EQ(device.defaults.string(key), "{}");
}

TEST_F(CloudSyncState, TheLegacyVaultIsClearedOnce) {
    SyncDevice& device = addDevice("machine-one");
    const std::string key = "cloud." + device.sync->serverName();
    device.keychain.items[device.sync->serverName() + "/code"] = "secret";
    // The email sits beside the vault's id to show that the clearing is selective: the id and the
    // keychain entry go, the email stays.
    device.defaults.setString(key, R"({"vaultId": "v-1", "email": "ada@example.org"})");
    device.makeDriver();
    EXPECT_TRUE(device.sync->leftTheVault());
    EXPECT_TRUE(device.keychain.items.empty());
    EXPECT_FALSE(SavedAccount::decoded(*device.defaults.string(key))->vaultId);
    EXPECT_EQ(device.sync->saved().email, email);
    // The second driver starts from the state the first one cleaned, so it has nothing to report.
    // leftTheVault is therefore true for one creation only.
    device.makeDriver();
    EXPECT_FALSE(device.sync->leftTheVault());
}

TEST_F(CloudSyncState, ABookCopiedToAnotherMachineStopsWithItsSession) {
    SyncDevice& device = addDevice("machine-one");
    device.signedIn(service, email);
    ASSERT_EQ(device.sync->phase(), SyncPhase::on);
    // The driver goes first because the store it was made on is replaced two steps below.
    device.sync.reset();
    // The state folder stays the same and only the machine id changes, as when a folder is copied
    // to another computer. The new store must notice this by itself, which the assertion on
    // replacedDeviceId makes sure of before the driver is made.
    writeFile(device.folder / "machine-id", "machine-elsewhere\n");
    device.store = std::make_unique<StateStore>(device.defaults, device.folder / "Norvalle",
                                                device.folder / "machine-id");
    ASSERT_TRUE(device.store->replacedDeviceId);
    device.makeDriver();
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_EQ(device.sync->stop(), SyncStop::newDevice);
    // The stop is checked in the saved state as well as on the driver, since a stop held only in
    // memory would be lost at the next start.
    EXPECT_EQ(device.sync->saved().stop, SyncStop::newDevice);
    EXPECT_TRUE(device.keychain.items.empty());
    EXPECT_EQ(device.sync->notice(),
              (SyncNotice::Notice{SyncNotice::Kind::disconnected, std::nullopt}));
}

TEST_F(CloudSyncState, TheDesktopFactoryMakesTheDriverOnTheStoreAndTheReporter) {
    SyncDevice& device = addDevice("machine-one");
    device.signedIn(service, email);
    DesktopSyncFactory factory(*device.services, "1.2",
                               [] { return CalendarDate::parse("2025-03-14"); });
    const auto presence = factory.makePresence();
    EXPECT_TRUE(presence->isEnabled());
    const auto driver = factory.makeDriver(*device.store);
    // The phase is waited for, not read at once, so the factory's driver may come on after
    // makeDriver has returned. The test never calls start on it.
    EXPECT_TRUE(waitUntil([&driver] { return driver->phase() == SyncPhase::on; }));
}

} // namespace
} // namespace norvalle
