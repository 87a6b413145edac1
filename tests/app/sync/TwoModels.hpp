#pragma once

// Two whole application models of one account against the HTTPS test service. Each
// model has its own data folder and book, user defaults, keychain and machine id, and
// the real sync driver and presence reporter that its sync factory makes; one virtual
// clock drives both models' timers and the service's clock.

#include "app/clock/DayBridge.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/sync/DesktopSyncFactory.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/JournalPass.hpp"
#include "tests/app/sync/SyncFixture.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <chrono>
#include <string>

namespace norvalle {

inline const LocaleTexts& endToEndTexts() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    return texts;
}

inline const ContentLibrary& endToEndContent() {
    static const ContentLibrary content(NORVALLE_RESOURCE_DIR, "en");
    return content;
}

// One installation: what lives across launches (folder, defaults, keychain, machine
// id) and the model of the current launch.
class ModelDevice {
public:
    static constexpr const char* timeZone = "Europe/Paris";

    ModelDevice(VirtualClock& clock, testing::TestCloudService& service, const std::string& machine,
                SyncTiming timing, std::chrono::seconds idleTimeout)
        : clock_(clock) {
        writeFile(temp / "machine-id", machine + "\n");
        const std::string base = service.baseURL();
        const std::string server = base.substr(8, base.find('/', 8) - 8);
        auto transport =
            std::make_shared<CurlTransport>(CurlTransport::Options{service.caFile(), idleTimeout});
        factory_ = std::make_unique<DesktopSyncFactory>(
            CloudSyncServices{clock, defaults, keychain, transport, transport, activation, wake,
                              network, std::move(timing), shippedLimits(), base, server,
                              "Test machine " + machine, "FR", "fr"},
            "1.0", [&clock] {
                return DayBridge(timeZone).day(
                    std::chrono::floor<std::chrono::seconds>(clock.wallNow()));
            });
        open();
    }

    ~ModelDevice() { close(); }

    // Launches the application on this installation (again).
    void open() {
        close();
        calendar_ =
            std::make_unique<CalendarService>(std::make_shared<MemoryCalendarStore>(zone_), zone_);
        model_ = std::make_unique<AppModel>(AppModelServices{
            defaults, temp / "Norvalle", temp / "machine-id", clock_, activity, endToEndTexts(),
            *factory_, zone_, *calendar_, BookingEvents::Timing{"09:00", 60},
            SlotRules::load(NORVALLE_RESOURCE_DIR), endToEndContent(), nullptr});
    }

    // Quits without the last push: whatever runs is dropped, the book stays.
    void close() {
        model_.reset();
        calendar_.reset();
    }

    AppModel& model() { return *model_; }
    // The driver the model's sync factory made.
    CloudSync& sync() { return dynamic_cast<CloudSync&>(model_->cloud()); }
    bool isOpen() const { return model_ != nullptr; }

    // Runs the event loop until no pass or request of the driver is under way.
    void settle() {
        EXPECT_TRUE(waitUntil([this] { return !sync().isRunning() && sync().runningJobs() == 0; }));
    }

    TempFolder temp;
    MemoryDefaults defaults;
    FakeKeychain keychain;
    FakeActivationNotices activation;
    FakeWakeNotices wake;
    FakeNetworkMonitor network;
    FakeAppActivity activity{true};

private:
    VirtualClock& clock_;
    std::unique_ptr<DesktopSyncFactory> factory_;
    DeviceZone zone_{timeZone};
    std::unique_ptr<CalendarService> calendar_;
    std::unique_ptr<AppModel> model_;
};

class TwoModels : public ::testing::Test {
public:
    static constexpr const char* email = "ada@example.org";
    static constexpr const char* password = "correct horse battery";

    TwoModels() {
        syncTestApplication();
        service.setNow(clock.wallNow());
    }

    ModelDevice& addModel(const std::string& machine, SyncTiming timing = timingWithoutBackground(),
                          std::chrono::seconds idleTimeout = std::chrono::seconds(5)) {
        models_.push_back(
            std::make_unique<ModelDevice>(clock, service, machine, std::move(timing), idleTimeout));
        return *models_.back();
    }

    // Time runs on second by second, the service's clock `serverAhead` in front; every
    // pass started on the way runs to its end before the time moves on.
    void run(std::chrono::seconds duration, const std::function<void()>& eachSecond = {}) {
        for (auto second = 0; second < duration.count(); ++second) {
            clock.advance(std::chrono::seconds(1));
            service.setNow(clock.wallNow() + serverAhead);
            settleAll();
            if (eachSecond)
                eachSecond();
        }
    }

    void settleAll() {
        for (const auto& device : models_)
            if (device->isOpen())
                device->settle();
    }

    // Starts an operation that reports through a Done and waits for its answer.
    static std::optional<CloudError> await(const std::function<void(CloudSync::Done)>& operation) {
        std::optional<std::optional<CloudError>> answer;
        operation([&answer](const std::optional<CloudError>& error) { answer = error; });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(CloudError("no_answer", 0));
    }

    // A new account made on this device with the code the service mailed.
    void signUp(ModelDevice& device, const std::string& address = email) {
        CloudSync& sync = device.sync();
        ASSERT_EQ(await([&](auto done) { sync.sendSignupCode(address, done); }), std::nullopt);
        const auto codes = service.mailbox(address);
        ASSERT_FALSE(codes.empty());
        ASSERT_EQ(await([&](auto done) { sync.verifySignupCode(codes.back(), done); }),
                  std::nullopt);
        ASSERT_EQ(await([&](auto done) { sync.createPassword(password, false, done); }),
                  std::nullopt);
        device.settle();
    }

    // Opens the sign-in link the account site mailed and signs in with its code, as the
    // backup wizard does. The device then joins, or asks first.
    void openSigninLink(ModelDevice& device) {
        device.model().openURL("norvalle://signin?code=" + service.issueSigninCode(email));
        ASSERT_TRUE(device.model().session().signinCode().has_value());
        const std::string code = *device.model().session().signinCode();
        ASSERT_EQ(await([&](auto done) { device.sync().signInWithCode(code, done); }),
                  std::nullopt);
    }

    // Model 1 makes the account with the mailed code; model 2 opens a sign-in link and
    // confirms that its book follows that account. Both have run their first passes.
    void joinBoth(ModelDevice& first, ModelDevice& second) {
        signUp(first);
        openSigninLink(second);
        ASSERT_EQ(await([&](auto done) { second.sync().keepBookForOtherAccount(done); }),
                  std::nullopt);
        settleAll();
    }

    // Stores things with these ids and titles in one change, as the thing form would.
    static void putThings(AppModel& model, const std::vector<std::string>& ids,
                          const std::string& title = "Thing") {
        model.commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (const std::string& id : ids) {
                Tracker thing;
                thing.id = id;
                thing.title = title + " " + id;
                thing.category = "home";
                thing.startDate = CalendarDate::parse("2025-01-01");
                thing.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
                state.trackers.insert_or_assign(id, Stamped<Tracker>(thing, stamp, device));
            }
        });
    }

    static void rename(AppModel& model, const std::string& id, const std::string& title) {
        model.commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = state.trackers.at(id).value;
            thing.title = title;
            state.trackers.insert_or_assign(id, Stamped<Tracker>(thing, stamp, device));
        });
    }

    // The user comes back to the device after a while: the foreground pass.
    void comeBackTo(ModelDevice& device) {
        run(std::chrono::seconds(shippedTiming().foregroundAfterSeconds));
        device.activation.activate();
        settleAll();
    }

    // The requests that reached the service, the anonymous presence reports left out.
    std::size_t accountRequests() const {
        std::size_t count = 0;
        for (const auto& request : service.requests())
            count += request.path != "presence" ? 1 : 0;
        return count;
    }

    // What a newcomer to the account reads: the account's state, fresh from the service.
    GlobalState accountState() {
        const std::string reader = "mac-00000000-0000-4000-8000-00000000000e";
        CloudJournal journal(service.client(service.signIn(email, reader)));
        const JournalPass pass(
            journal, reader, shippedTiming().journal,
            JournalLimits{shippedLimits().maxBatchBytes, shippedLimits().maxSnapshotBytes}, 1);
        return pass.run(GlobalState{}, JournalMemory::initial(), "2025-01-01T00:00:00.000Z", false)
            .state;
    }

    static std::string text(const GlobalState& state) { return toJSON(state).canonicalText(); }

    testing::TestCloudService service;
    VirtualClock clock{
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now())};
    std::chrono::seconds serverAhead{0};

private:
    std::vector<std::unique_ptr<ModelDevice>> models_;
};

} // namespace norvalle
