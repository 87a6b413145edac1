// The once-a-day presence report against the test service: the counter's life, the
// switch, and what a failed report leaves.
#include "app/sync/PresenceReporter.hpp"

#include "tests/app/sync/SyncFixture.hpp"

#include <nlohmann/json.hpp>

namespace norvalle {
namespace {

// Runs a presence reporter against the test service and checks what it sends and what it leaves in
// the defaults. A report is set off by start(), an activation or a direct tryReport(), and the day
// comes from `today`, which a test moves by hand. The outcome arrives through the event loop, so a
// test must wait before it reads the defaults or the service's reports.
class PresenceReporterTest : public ::testing::Test {
public:
    PresenceReporterTest() { syncTestApplication(); }

    // Built on first use, so a test can fill the defaults or add a fault before the reporter
    // exists.
    PresenceReporter& reporter() {
        if (!reporter_) {
            reporter_ = std::make_unique<PresenceReporter>(
                PresenceServices{defaults, activation,
                                 std::make_shared<CurlTransport>(CurlTransport::Options{
                                     service.caFile(), std::chrono::seconds(5)}),
                                 service.baseURL(), "1.2", [this] { return today; }});
        }
        return *reporter_;
    }

    // Starts or activates, and waits for the report to end.
    void attempt(bool first = false) {
        if (first)
            reporter().start();
        else
            activation.activate();
        // Holds at once when no report is due, so the same call serves the attempts that must send
        // nothing.
        EXPECT_TRUE(waitUntil([this] { return !reporter().isSending(); }));
        // The outcome comes back through the event loop.
        waitUntil([] { return false; }, 50);
    }

    std::vector<nlohmann::json> reports() const {
        std::vector<nlohmann::json> read;
        for (const auto& text : service.presenceReports())
            read.push_back(nlohmann::json::parse(text));
        return read;
    }

    testing::TestCloudService service;
    MemoryDefaults defaults;
    FakeActivationNotices activation;
    CalendarDate today = CalendarDate::parse("2025-04-14");
    // Declared last and so destroyed first, before the service, defaults and activation it was
    // built from.
    std::unique_ptr<PresenceReporter> reporter_;
};

TEST_F(PresenceReporterTest, TheFirstReportIsFreshThenNoneThatDay) {
    attempt(true);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["fresh"], true);
    EXPECT_EQ(reports()[0]["platform"], "linux");
    EXPECT_EQ(reports()[0]["version"], "1.2");
    const std::string counter = reports()[0]["counter"];
    EXPECT_EQ(defaults.string("presence.counter"), counter);
    EXPECT_EQ(defaults.string("presence.since"), "2025-04-14");
    EXPECT_EQ(defaults.string("presence.sentDay"), "2025-04-14");
    const auto request = service.requests().back();
    EXPECT_FALSE(request.header("Authorization")) << "no token";
    EXPECT_FALSE(request.header("Device-Region")) << "no region";

    attempt();
    EXPECT_EQ(reports().size(), 1u);
    // The reporter reads the day through a callback, so moving `today` is enough to make a new
    // report due.
    today = today.addingDays(1);
    attempt();
    ASSERT_EQ(reports().size(), 2u);
    EXPECT_EQ(reports()[1]["counter"], counter);
    EXPECT_EQ(reports()[1]["fresh"], false);
}

TEST_F(PresenceReporterTest, SwitchingOffForgetsTheCounterButNotTheDay) {
    attempt(true);
    reporter().setEnabled(false);
    EXPECT_FALSE(defaults.value("presence.counter"));
    EXPECT_FALSE(defaults.value("presence.since"));
    EXPECT_EQ(defaults.string("presence.sentDay"), "2025-04-14");
    EXPECT_EQ(defaults.boolean("presence.enabled"), false);

    // The sent day outlives the switch, so turning it off and on again brings no second report
    // that day.
    reporter().setEnabled(true);
    waitUntil([this] { return !reporter().isSending(); });
    EXPECT_EQ(reports().size(), 1u) << "already reported today";
    today = today.addingDays(1);
    attempt();
    ASSERT_EQ(reports().size(), 2u);
    EXPECT_EQ(reports()[1]["fresh"], true) << "a new counter";
}

// Thirteen months from 2024-03-15 end on 2025-04-15: the day before keeps the counter and its
// start, that day brings a new counter and a new start. A renewed counter is not reported as
// fresh, unlike one made after switching off.
TEST_F(PresenceReporterTest, TheCounterIsRenewedThirteenMonthsAfterItsFirstReport) {
    struct Case {
        const char* today;
        bool renewed;
    } cases[] = {{"2025-04-14", false}, {"2025-04-15", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.today);
        service.clearRequests();
        defaults.setString("presence.counter", "0b8e4c1e-8a43-4b38-9c5e-57a1cd1d2d6b");
        defaults.setString("presence.since", "2024-03-15");
        // Without a sent day a report is due, and the value's return below tells that the report
        // succeeded.
        defaults.remove("presence.sentDay");
        today = CalendarDate::parse(test.today);
        reporter().tryReport();
        ASSERT_TRUE(waitUntil([this] { return defaults.value("presence.sentDay").has_value(); }));
        ASSERT_FALSE(reports().empty());
        const auto sent = reports().back();
        EXPECT_EQ(sent["counter"] != "0b8e4c1e-8a43-4b38-9c5e-57a1cd1d2d6b", test.renewed);
        EXPECT_EQ(sent["fresh"], false);
        EXPECT_EQ(defaults.string("presence.since"), test.renewed ? test.today : "2024-03-15");
    }
}

TEST_F(PresenceReporterTest, AFailedReportIsTriedAgainAtTheNextActivation) {
    service.addFault({.method = "POST", .path = "presence", .status = 503, .code = "unavailable"});
    attempt(true);
    EXPECT_FALSE(defaults.value("presence.sentDay"));
    EXPECT_FALSE(defaults.value("presence.counter"));
    attempt();
    // The failed attempt is not among the service's reports. It stored neither counter nor day, so
    // an activation on the same day could try again.
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(defaults.string("presence.sentDay"), "2025-04-14");
}

} // namespace
} // namespace norvalle
