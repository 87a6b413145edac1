/*
 * Follows a notification from a planned request to the text a desktop notification server
 * receives, in English and in French. Each case is scheduled for the next minute with the current
 * model's renderer, the clock is moved past that minute, and the server's latest message is
 * compared with the expected headline and body. The cases share one server, one service and one
 * clock, so they depend on running in order.
 */
#include "tests/app/model/notifications/DesktopNotificationFixture.hpp"

namespace norvalle {
namespace {

using NotificationPlanner::Kind;
using NotificationPlanner::Request;

// What the notification server receives for requests shaped as the planner makes them,
// rendered by the model in its display language and shown through the desktop display
// on a private session bus with the test's own server.
class NotificationTextsOnTheDesktop : public DesktopNotificationFixture {
protected:
    // Leaves fireAt unset; the loop gives each request its own minute just before scheduling.
    static Request planned(std::string key, Kind kind, std::string profileId,
                           NotificationPlanner::Message message) {
        Request request;
        request.key = std::move(key);
        request.kind = kind;
        request.profileId = std::move(profileId);
        request.trackerIds = {"t-1"};
        request.message = std::move(message);
        return request;
    }
};

TEST_F(NotificationTextsOnTheDesktop, EachShowsAHeadlineAndABodyInTheDisplayLanguage) {
    NORVALLE_ON_PRIVATE_BUS();
    // The arguments are fixture members because QCoreApplication refers to them for as long as it
    // lives.
    app = std::make_unique<QCoreApplication>(argc, argv);
    NotificationServer server;
    ASSERT_TRUE(server.isRegistered());

    // The profile shapes the text: "me" gives the application's name as headline and "today" in
    // the body, a contact gives their first name and "for this person".
    const Request ownGroup =
        planned("r:me:2025-03-14", Kind::reminder, "me", {"notif.group", {{"count", "13"}}});
    const Request anasGroup =
        planned("r:c-ana:2025-03-14", Kind::reminder, "c-ana", {"notif.group", {{"count", "2"}}});
    const Request anasReminder = planned("r:c-ana:2025-03-14", Kind::reminder, "c-ana",
                                         {"notif.do.gentle", {{"title", "Call the plumber"}}});
    // The key carries the day of the appointment, the 15th, while the request fires on the 14th,
    // hence "Tomorrow".
    const Request ownDayBefore =
        planned("a:t-eyes:2025-03-15", Kind::appointment, "me",
                {"notif.appointment.dayBefore", {{"title", "Eye exam"}, {"time", "14:30"}}});
    struct Case {
        const char* language;
        Request request;
        std::string summary;
        std::string body;
    };
    // English writes 2:30 with a narrow no-break space before PM, French writes 14:30 and puts a
    // no-break space before the colon. Titles stay as typed. Cases of one language stand together,
    // so the model is started twice rather than eight times.
    const std::vector<Case> cases{
        {"en", ownGroup, "Norvalle", "13 things to follow today"},
        {"en", anasGroup, "Ana", "2 things to follow for this person"},
        {"en", anasReminder, "Ana", "Remember: Call the plumber"},
        {"en", ownDayBefore, "Norvalle", "Tomorrow at 2:30\u202fPM: Eye exam"},
        {"fr", ownGroup, "Norvalle", "13 choses à suivre aujourd'hui"},
        {"fr", anasGroup, "Ana", "2 choses à suivre pour ce proche"},
        {"fr", anasReminder, "Ana", "Pensez-y\u00a0: Call the plumber"},
        {"fr", ownDayBefore, "Norvalle", "Demain à 14:30\u00a0: Eye exam"},
    };

    // Server and service are locals, so they are gone before TearDown resets the model and the
    // application.
    NotificationService service(desktopCenter());
    // The clock reads 10:26:53 in Paris: each case is due at the next minute.
    std::int64_t fireMinute = 10 * 60 + 27;
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.language) + " " + item.request.key + " " +
                     item.request.message.key);
        // Compares addresses, which relies on textsIn() returning the same object for the same
        // language.
        if (!model || texts != &textsIn(item.language)) {
            texts = &textsIn(item.language);
            start();
            storeContact(person("c-ana", "Ana", "Lima"));
        }
        Request request = item.request;
        // Minute and clock move in step: the first case fires at 10:27 and leaves the clock at
        // 10:27:53, the second is due at 10:28, and the eighth at 10:34.
        request.fireAt = LocalDateTime{CalendarDate::parse("2025-03-14"), fireMinute++};
        const auto before = server.received().size();
        service.schedule({request}, model->notificationRenderer());
        clock.advance(std::chrono::minutes(1));
        // The message crosses the bus and may arrive a little later. The server keeps earlier
        // messages, so one more than before is awaited, and stopping here on failure keeps back()
        // from reading a wrong or absent one.
        ASSERT_TRUE(waitFor([&] { return server.received().size() == before + 1; }));
        const auto shown = server.received().back();
        EXPECT_EQ(shown.summary.toStdString(), item.summary);
        EXPECT_EQ(shown.body.toStdString(), item.body);
    }
}

} // namespace
} // namespace norvalle
