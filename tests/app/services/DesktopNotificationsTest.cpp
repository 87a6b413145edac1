#include "app/services/FreedesktopNotificationDisplay.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/NotificationService.hpp"
#include "core/base/Diagnostics.hpp"
#include "tests/app/services/NotificationServer.hpp"
#include "tests/app/services/PrivateBus.hpp"
#include "tests/support/TempFolder.hpp"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDateTime>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::Kind;

// The whole path on a private session bus: the service schedules into the local
// centre, which shows through the desktop display on the test's own server.
class DesktopNotifications : public ::testing::Test {
protected:
    void start() {
        app = std::make_unique<QCoreApplication>(argc, argv);
        display = std::make_shared<FreedesktopNotificationDisplay>();
        center = std::make_shared<LocalNotificationCenter>(folder / "notifications.json", display,
                                                           clock);
        service = std::make_unique<NotificationService>(center);
        service->onOpen = [this](const std::vector<std::string>& ids, std::optional<Kind> kind) {
            opened.emplace_back(ids, kind);
        };
    }
    void TearDown() override {
        service.reset();
        center.reset();
        display.reset();
        server.reset();
        app.reset();
    }
    // Schedules one reminder at 09:30 and lets its time come; returns the server's id,
    // or 0 without a server.
    uint showOne() {
        NotificationPlanner::Request request;
        request.key = "r:t1:2025-03-10";
        request.fireAt = LocalDateTime::parse("2025-03-10T09:30");
        request.kind = Kind::presumedDone;
        request.trackerIds = {"t1"};
        service->schedule({request}, [](const auto&) {
            return NotificationText{"Ana", "Done? Dentist"};
        });
        now = instantFromSeconds(
            QDateTime::fromString("2025-03-10T09:30:00Z", Qt::ISODate).toSecsSinceEpoch());
        if (!server) {
            center->reschedule();
            return 0;
        }
        EXPECT_TRUE(server->received().empty());
        center->reschedule();
        EXPECT_TRUE(waitFor([&] { return server->received().size() == 1; }));
        // Let the server's answer with the id come back.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return server->received().empty() ? 0 : server->received()[0].id;
    }
    bool openedWithin(int milliseconds) {
        QElapsedTimer clockTimer;
        clockTimer.start();
        while (opened.empty() && clockTimer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !opened.empty();
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    TempFolder folder;
    Instant now = instantFromSeconds(
        QDateTime::fromString("2025-03-10T08:00:00Z", Qt::ISODate).toSecsSinceEpoch());
    NotificationClock clock{[this] { return now; }, [] { return QTimeZone::utc(); }};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<NotificationServer> server;
    std::shared_ptr<FreedesktopNotificationDisplay> display;
    std::shared_ptr<LocalNotificationCenter> center;
    std::unique_ptr<NotificationService> service;
    std::vector<std::pair<std::vector<std::string>, std::optional<Kind>>> opened;
};

TEST_F(DesktopNotifications, ShownAtItsTimeAndAClickOpensIt) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    server = std::make_unique<NotificationServer>();
    ASSERT_TRUE(server->isRegistered());
    auto id = showOne();
    ASSERT_NE(id, 0u);

    const auto& received = server->received()[0];
    EXPECT_EQ(received.appName, "Norvalle");
    EXPECT_EQ(received.summary, "Ana");
    EXPECT_EQ(received.body, "Done? Dentist");
    EXPECT_EQ(received.actions.value(0), "default");
    EXPECT_EQ(received.hints.value("desktop-entry").toString(), "norvalle");
    EXPECT_FALSE(received.hints.contains("suppress-sound"));
    EXPECT_TRUE(center->pendingRequests().empty());

    server->click(id);
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened[0].first, std::vector<std::string>{"t1"});
    EXPECT_EQ(opened[0].second, Kind::presumedDone);
}

TEST_F(DesktopNotifications, ClicksFromOtherSendersOrOnOtherIdsAreIgnored) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    server = std::make_unique<NotificationServer>();
    auto id = showOne();
    ASSERT_NE(id, 0u);

    // Another client on the bus pretends to be the server.
    auto impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "impostor");
    auto forged =
        QDBusMessage::createSignal(FreedesktopNotificationDisplay::path,
                                   FreedesktopNotificationDisplay::interface, "ActionInvoked");
    forged << id << QString("default");
    ASSERT_TRUE(impostor.send(forged));
    server->click(id + 100);
    EXPECT_FALSE(openedWithin(300));

    server->click(id);
    EXPECT_TRUE(waitFor([&] { return !opened.empty(); }));
    QDBusConnection::disconnectFromBus("impostor");
}

TEST_F(DesktopNotifications, AvailableOnlyWithAServer) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    EXPECT_EQ(service->refreshAuthorization(), NotificationAuthorization::denied);

    std::vector<std::string> lines;
    auto previous = Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    showOne();
    EXPECT_TRUE(waitFor([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.empty() ? "" : lines[0].substr(0, 15), "Notifications: ");
    Diagnostics::setSink(previous);

    server = std::make_unique<NotificationServer>();
    EXPECT_EQ(service->refreshAuthorization(), NotificationAuthorization::granted);
}

} // namespace
} // namespace norvalle
