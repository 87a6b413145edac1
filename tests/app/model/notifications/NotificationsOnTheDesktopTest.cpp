#include "app/model/session/AppSession.hpp"
#include "tests/app/model/notifications/DesktopNotificationFixture.hpp"

#include <QCoreApplication>

namespace norvalle {
namespace {

// One refresh end to end: the model plans an overdue thing's reminder, the service
// schedules it into the application's own centre, the centre shows it at its time
// through the desktop display on a private session bus with the test's own server,
// and a click there opens the thing in the model.
class NotificationsOnTheDesktop : public DesktopNotificationFixture {};

TEST_F(NotificationsOnTheDesktop, ARefreshReachesTheServerAndAClickOpensTheThing) {
    NORVALLE_ON_PRIVATE_BUS();
    app = std::make_unique<QCoreApplication>(argc, argv);
    NotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    auto center = desktopCenter();
    NotificationService service(center);
    notifications = &service;
    start();
    storeThing(monthly("t-ficus", "Water the ficus"));
    clock.advance(std::chrono::seconds(1));
    ASSERT_FALSE(center->pendingRequests().empty()) << "the refresh scheduled the reminder";

    // Monday's digest comes first.
    clock.advance(std::chrono::hours(72));
    ASSERT_TRUE(waitFor([&] { return !server.received().empty(); }));
    const auto shown = server.received().front();
    EXPECT_EQ(shown.body.toStdString(), "1 thing to do this week");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    server.click(shown.id);
    EXPECT_TRUE(waitFor([&] {
        return model->session().chosenTrackerId() == "t-ficus" ||
               model->session().selectedTrackerId() == "t-ficus";
    }));
}

} // namespace
} // namespace norvalle
