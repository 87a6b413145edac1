#include "app/services/FreedesktopNotificationDisplay.hpp"
#include "app/services/LocalNotificationCenter.hpp"
#include "app/services/NotificationService.hpp"
#include "core/base/Diagnostics.hpp"
#include "tests/app/services/LocalInstant.hpp"
#include "tests/app/services/NotificationServer.hpp"
#include "tests/app/services/PrivateBus.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::Kind;

// The whole path on a private session bus: the service schedules into the local
// centre, which shows through the desktop display on the test's own server. The bus
// can start a notification server of its own only to see it fail.
class DesktopNotifications : public ::testing::Test {
protected:
    void start() {
        app = std::make_unique<QCoreApplication>(argc, argv);
        display = std::make_shared<FreedesktopNotificationDisplay>();
        center = std::make_shared<LocalNotificationCenter>(
            folder / "notifications.json", display, clock, [] { return std::string("UTC"); });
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
    // Schedules one notification a minute ahead and lets its time come; returns the
    // server's id, or 0 without a server.
    uint showOne(std::string title = "Ana", std::string body = "Done? Dentist") {
        NotificationPlanner::Request request;
        auto fireAt =
            std::chrono::floor<std::chrono::minutes>(clock->wallNow()) + std::chrono::minutes{1};
        request.key = "r:t1:" + std::to_string(fireAt.time_since_epoch().count());
        request.fireAt = LocalDateTime::parse(
            QDateTime::fromSecsSinceEpoch(
                std::chrono::sys_seconds(fireAt).time_since_epoch().count(), QTimeZone::utc())
                .toString("yyyy-MM-ddTHH:mm")
                .toStdString());
        request.kind = Kind::presumedDone;
        request.trackerIds = {"t1"};
        service->schedule({request}, [&](const auto&) { return NotificationText{title, body}; });
        auto before = server ? server->received().size() : 0;
        clock->advance(std::chrono::minutes{1});
        if (!server)
            return 0;
        EXPECT_TRUE(waitFor([&] { return server->received().size() == before + 1; }));
        // Let the server's answer with the id come back.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return server->received().size() == before + 1 ? server->received().back().id : 0;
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
    std::shared_ptr<VirtualClock> clock =
        std::make_shared<VirtualClock>(at("2025-03-10T09:29:00Z"));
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

    const auto received = server->received()[0];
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

// A server shows the summary as the headline: one that names nobody (the user's own
// notifications) shows the program's name there, and a name stays as it is.
TEST_F(DesktopNotifications, EveryNotificationHasAHeadline) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    server = std::make_unique<NotificationServer>();
    ASSERT_TRUE(server->isRegistered());
    const std::pair<std::string, std::string> cases[] = {
        {"", "Norvalle"}, {"Ana", "Ana"}, {"Club des 5", "Club des 5"}};
    for (const auto& [title, summary] : cases) {
        SCOPED_TRACE(title);
        ASSERT_NE(showOne(title, "Tomorrow: Eye exam"), 0u);
        EXPECT_EQ(server->received().back().summary.toStdString(), summary);
        EXPECT_EQ(server->received().back().body.toStdString(), "Tomorrow: Eye exam");
    }
    EXPECT_TRUE(center->pendingRequests().empty());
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

// Markup characters in a thing's title reach a server that reads body markup escaped,
// and any server as they are otherwise; the summary is plain text for every server.
TEST_F(DesktopNotifications, BodiesAreEscapedForAServerThatReadsMarkup) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    const std::string title = "Tom & <Jerry>";
    const std::string body = "Done? <b>Vet</b> & more";
    server = std::make_unique<NotificationServer>(QStringList{"actions", "body"});
    ASSERT_NE(showOne(title, body), 0u);
    EXPECT_EQ(server->received().back().body.toStdString(), body);
    ASSERT_NE(showOne(title, body), 0u);
    EXPECT_EQ(server->capabilityQueries(), 1) << "asked once per server";

    // Another server, with another unique name, is asked afresh.
    server.reset();
    server = std::make_unique<NotificationServer>(QStringList{"actions", "body", "body-markup"});
    ASSERT_TRUE(server->isRegistered());
    ASSERT_NE(showOne(title, body), 0u);
    EXPECT_EQ(server->received().back().body.toStdString(),
              "Done? &lt;b&gt;Vet&lt;/b&gt; &amp; more");
    EXPECT_EQ(server->received().back().summary.toStdString(), title);
    ASSERT_NE(showOne(title, "Plain"), 0u);
    EXPECT_EQ(server->received().back().body.toStdString(), "Plain");
    EXPECT_EQ(server->capabilityQueries(), 1);
}

// The tests' bus can start a notification server, which fails as a desktop's daemon
// does without a display: that is no server, and nothing is scheduled to be lost.
TEST_F(DesktopNotifications, AvailableOnlyWhenAServerAnswers) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    QDBusReply<QStringList> activatable =
        QDBusConnection::sessionBus().interface()->call("ListActivatableNames");
    ASSERT_TRUE(activatable.value().contains(FreedesktopNotificationDisplay::service));

    std::vector<std::string> lines;
    auto previous = Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(service->refreshAuthorization(), NotificationAuthorization::denied);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Notifications: no notification server answered: "
                             "org.freedesktop.DBus.Error.Spawn.",
                             0),
              0u)
        << lines[0];

    lines.clear();
    showOne();
    EXPECT_TRUE(waitFor([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.empty() ? "" : lines[0].substr(0, 15), "Notifications: ");
    Diagnostics::setSink(previous);

    server = std::make_unique<NotificationServer>();
    EXPECT_EQ(service->refreshAuthorization(), NotificationAuthorization::granted);
}

// The settings ask without waiting: the answer comes on a later turn, from the server
// or from the bus's failure to start one, and nobody hears it once the asker is gone.
TEST_F(DesktopNotifications, ACheckAnswersOnALaterTurnAndNotOnceTheAskerIsGone) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    auto previous = Diagnostics::setSink([](std::string_view) {});
    std::vector<NotificationAuthorization> answers;
    const auto record = [&](NotificationAuthorization answer) { answers.push_back(answer); };
    service->checkAuthorization(record);
    EXPECT_TRUE(answers.empty()) << "the call does not wait for the bus";
    ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.front(), NotificationAuthorization::denied) << "the server failed to start";
    EXPECT_EQ(service->authorization(), NotificationAuthorization::denied);

    server = std::make_unique<NotificationServer>();
    answers.clear();
    service->checkAuthorization(record);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector{NotificationAuthorization::granted});
    EXPECT_EQ(service->authorization(), NotificationAuthorization::granted);

    answers.clear();
    service->checkAuthorization(record);
    service.reset();
    bool heard = false;
    display->checkAvailable([&](bool) { heard = true; });
    center.reset();
    display.reset();
    // The server answers in order: once a later check is answered, the others were too.
    FreedesktopNotificationDisplay later;
    bool laterHeard = false;
    later.checkAvailable([&](bool) { laterHeard = true; });
    ASSERT_TRUE(waitFor([&] { return laterHeard; }));
    EXPECT_FALSE(heard);
    EXPECT_TRUE(answers.empty());
    Diagnostics::setSink(previous);
}

TEST(DesktopNotificationsWithoutABus, AreDeniedAndReported) {
    std::vector<std::string> lines;
    auto previous = Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    FreedesktopNotificationDisplay display(QDBusConnection("no-such-connection"));
    EXPECT_FALSE(display.isAvailable());
    PendingNotification notification;
    notification.body = "Call <Tom>";
    display.show(notification, {.banner = true});
    Diagnostics::setSink(previous);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Notifications: no session bus", 0), 0u) << lines[0];
}

// Whatever the machine has installed, the tests' bus knows only the tests' services.
TEST_F(DesktopNotifications, ThePrivateBusStartsOnlyTheTestsOwnServices) {
    NORVALLE_ON_PRIVATE_BUS();
    start();
    QDBusReply<QStringList> activatable =
        QDBusConnection::sessionBus().interface()->call("ListActivatableNames");
    ASSERT_TRUE(activatable.isValid());
    auto names = activatable.value();
    names.sort();
    EXPECT_EQ(names.join(" ").toStdString(), "org.freedesktop.DBus org.freedesktop.Notifications");
}

} // namespace
} // namespace norvalle
