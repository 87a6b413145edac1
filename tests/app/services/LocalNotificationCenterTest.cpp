/*
 * Runs a LocalNotificationCenter on a virtual clock, a temporary folder and a display that only
 * records, so a test sets the time and reads back what was shown. The fixture holds what centers
 * share: the file path, the display, the delegate, the zone and the clock. A test makes a center
 * over them, adds requests, moves the clock until they fall due, then compares the recorded
 * identifiers. Where a test goes on to the file or to a next center, it first ends the old one,
 * whose writer puts down its last list as it ends.
 */
#include "app/services/LocalNotificationCenter.hpp"

#include "app/services/NotificationService.hpp"
#include "app/services/PendingNotificationFile.hpp"
#include "app/services/PendingNotificationJSON.hpp"
#include "core/base/Diagnostics.hpp"
#include "tests/app/services/LocalInstant.hpp"
#include "tests/support/ParisClockChanges.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace norvalle {
namespace {

// Records what it is asked to show.
class RecordingDisplay : public NotificationDisplay {
public:
    // Read at each query, so a test can flip it after the center is made.
    bool available = true;
    std::vector<std::string> shown;
    std::vector<std::string> bodies;
    bool isAvailable() override { return available; }
    // The presentation is ignored: a hidden notification is known by this call not coming at all.
    void show(const PendingNotification& notification, const NotificationPresentation&) override {
        shown.push_back(notification.identifier);
        bodies.push_back(notification.body);
    }
};

class Presenter : public NotificationCenterDelegate {
public:
    NotificationPresentation presentation{.banner = true, .list = true, .sound = true};
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::string>> responses;
    // Records before it answers, so `asked` also holds the notifications that the presentation
    // then hides.
    NotificationPresentation willPresent(const PendingNotification& notification) override {
        asked.push_back(notification.identifier);
        return presentation;
    }
    void didReceive(const NotificationResponse& response) override {
        responses.emplace_back(response.notification.identifier, response.actionIdentifier);
    }
};

// `fireAt` is a wall time without an offset, such as "2025-03-10T09:30"; the center's zone decides
// which instant it names.
PendingNotification notification(std::string identifier, std::string fireAt) {
    PendingNotification made;
    made.identifier = std::move(identifier);
    made.title = "Ana";
    made.body = "Dentist";
    made.threadIdentifier = "contact-ana";
    made.userInfo = JSONObject{{"kind", "reminder"}};
    made.fireAt = LocalDateTime::parse(fireAt);
    return made;
}

class LocalNotificationCenterTest : public ::testing::Test {
protected:
    // Qt allows one application object per process, so one is made only where none exists yet.
    void SetUp() override {
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The center gets a plain pointer to `presenter` and a callback that reads `zone` through
    // `this`, so it must end before the fixture does. Because the callback reads the member anew,
    // a test can change the zone under a living center.
    std::unique_ptr<LocalNotificationCenter> makeCenter() {
        auto made = std::make_unique<LocalNotificationCenter>(file, display, clock,
                                                              [this] { return zone; });
        made->setDelegate(&presenter);
        return made;
    }
    // Time runs on, with the process awake, until the wall clock reads `text`.
    void runTo(const char* text) { clock->advance(at(text) - clock->wallNow()); }

    // QCoreApplication keeps referring to `argc` and `argv`, so they are members declared before
    // `app`, and outlive it.
    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;
    TempFolder folder;
    // Declared after `folder`, from which it is built. The fixture does not make the parent
    // folders; the first write does.
    std::filesystem::path file = folder / "data/Norvalle/notifications.json";
    std::shared_ptr<RecordingDisplay> display = std::make_shared<RecordingDisplay>();
    Presenter presenter;
    std::string zone = "Europe/Paris";
    // The offset is spelled out, so the start is 07:00 UTC whatever zone the machine is in.
    std::shared_ptr<VirtualClock> clock =
        std::make_shared<VirtualClock>(at("2025-03-10T08:00:00+01:00"));
};

TEST_F(LocalNotificationCenterTest, PendingRequestsSurviveARestartInAPrivateFile) {
    {
        // The inner scope ends this center, and with it its writer, before the file is examined.
        auto center = makeCenter();
        EXPECT_TRUE(center->add(notification("a", "2025-03-10T09:30")));
        EXPECT_TRUE(center->add(notification("b", "2025-03-11T09:30")));
        // The same identifier again: this takes the place of the first "a" and does not become a
        // third request.
        auto replaced = notification("a", "2025-03-12T10:00");
        replaced.body = "Changed";
        EXPECT_TRUE(center->add(replaced));
    }
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A single entry in the folder means that writing left no temporary file beside the real one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);

    auto center = makeCenter();
    auto pending = center->pendingRequests();
    ASSERT_EQ(pending.size(), 2u);
    // "a" now fires on the 12th and "b" on the 11th, yet "a" comes first: the list is not in fire
    // order.
    EXPECT_EQ(pending[0].body, "Changed");
    EXPECT_EQ(pending[0].fireAt, LocalDateTime::parse("2025-03-12T10:00"));
    EXPECT_EQ(pending[0].userInfo, (JSONValue(JSONObject{{"kind", "reminder"}})));
    EXPECT_EQ(pending[1], notification("b", "2025-03-11T09:30"));

    // An identifier that is not pending is passed over, and "b" is still removed.
    center->removePending({"b", "unknown"});
    // One center per process: the next one reads what this one's writer left.
    center.reset();
    center = makeCenter();
    EXPECT_EQ(center->pendingRequests().size(), 1u);
    center->removeAllPending();
    center.reset();
    EXPECT_TRUE(makeCenter()->pendingRequests().empty());
}

TEST_F(LocalNotificationCenterTest, ShowsAtTheLocalWallTimeInFireOrder) {
    auto center = makeCenter();
    // Added in the reverse of the fire order, so the order shown cannot come from the order of
    // adding.
    center->add(notification("late", "2025-03-10T09:31"));
    center->add(notification("early", "2025-03-10T09:30"));
    EXPECT_EQ(center->nextWake(), at("2025-03-10T09:30:00+01:00"));

    runTo("2025-03-10T09:29:59+01:00");
    EXPECT_TRUE(display->shown.empty());

    runTo("2025-03-10T09:30:00+01:00");
    EXPECT_EQ(display->shown, std::vector<std::string>{"early"});
    runTo("2025-03-10T09:31:00+01:00");
    EXPECT_EQ(display->shown, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(presenter.asked, display->shown);
    EXPECT_TRUE(center->pendingRequests().empty());
    EXPECT_EQ(center->nextWake(), std::nullopt);
    // Shown once: neither a second pass nor a restart shows them again.
    center->reschedule();
    // A second center over the same file, on the same clock and display; anything it still held as
    // pending would add to `shown` during the hour that follows.
    auto restarted = makeCenter();
    clock->advance(std::chrono::hours{1});
    EXPECT_EQ(display->shown.size(), 2u);
}

TEST_F(LocalNotificationCenterTest, TimeZoneAndClockChangesMoveTheFireInstant) {
    auto center = makeCenter();
    center->add(notification("a", "2025-03-10T09:30"));

    zone = "America/New_York";
    center->wallClockChanged();
    // New York is at -04:00 on this date and Paris at +01:00, so the same 09:30 comes five hours
    // later: 13:30 UTC in place of 08:30 UTC.
    EXPECT_EQ(center->nextWake(), at("2025-03-10T09:30:00-04:00"));
    // This is the instant the request had under the old zone; a wake left over from it would show
    // the notification here.
    runTo("2025-03-10T09:30:00+01:00");
    EXPECT_TRUE(display->shown.empty());

    // The clock is set past the time: the next reschedule shows it.
    clock->setWall(at("2025-03-10T09:30:00-04:00"));
    center->reschedule();
    EXPECT_EQ(display->shown, std::vector<std::string>{"a"});

    // A clock set without a reschedule is caught up with within the hour.
    center->add(notification("b", "2025-03-10T12:00"));
    // "b" was 2.5 hours away when added (13:30 to 16:00 UTC), and setting the clock makes it due
    // at once. The wait under way does not notice; it is cut to an hour, so nothing happens at 59
    // minutes and "b" shows at 60.
    clock->setWall(at("2025-03-10T12:00:00-04:00"));
    clock->advance(std::chrono::minutes{59});
    EXPECT_EQ(display->shown, std::vector<std::string>{"a"});
    clock->advance(std::chrono::minutes{1});
    EXPECT_EQ(display->shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(LocalNotificationCenterTest, WhatFellDueDuringASuspendShowsAtTheWake) {
    auto center = makeCenter();
    center->add(notification("short", "2025-03-10T09:30"));
    center->add(notification("long", "2025-03-10T12:00"));

    // A short sleep leaves the time as it was: nothing early, nothing late.
    clock->suspend(std::chrono::minutes{20});
    // The clock reads 08:20 after the sleep, so this runs 1 h 9 min 59 s. A wait that did not
    // count the sleep would end 20 minutes late.
    runTo("2025-03-10T09:29:59+01:00");
    EXPECT_TRUE(display->shown.empty());
    runTo("2025-03-10T09:30:00+01:00");
    EXPECT_EQ(display->shown, std::vector<std::string>{"short"});

    // Asleep from 09:30 to 13:00: shown at the wake, with no reschedule from outside.
    clock->suspend(std::chrono::minutes{210});
    EXPECT_EQ(display->shown, (std::vector<std::string>{"short", "long"}));
    EXPECT_TRUE(center->pendingRequests().empty());
}

// Asleep from Monday evening to Wednesday morning: the reminder of the day before an
// appointment that is now today says "today"; one whose appointment has passed, and
// Tuesday's count of things to follow beside Wednesday's, are left out.
TEST_F(LocalNotificationCenterTest, WhatComesAfterItsDaySaysTheDayAsItIsThen) {
    std::shared_ptr<LocalNotificationCenter> center = makeCenter();
    NotificationService service(center);
    auto request = [](const char* key, const char* fireAt, NotificationPlanner::Kind kind,
                      NotificationPlanner::Message message) {
        return NotificationPlanner::Request{
            key, LocalDateTime::parse(fireAt), kind, std::nullopt, {"thing"}, std::move(message)};
    };
    using NotificationPlanner::Kind;
    const std::vector<NotificationPlanner::Request> requests = {
        request("a:optician:2025-03-11", "2025-03-10T18:00", Kind::appointment,
                {"notif.appointment.dayBefore", {{"title", "Optician"}, {"time", "09:00"}}}),
        request("g:2025-03-11", "2025-03-11T09:00", Kind::reminder,
                {"notif.global", {{"count", "2"}}}),
        request("a:dentist:2025-03-12", "2025-03-11T18:00", Kind::appointment,
                {"notif.appointment.dayBefore", {{"title", "Dentist"}, {"time", "11:00"}}}),
        request("g:2025-03-12", "2025-03-12T09:00", Kind::reminder,
                {"notif.global", {{"count", "2"}}}),
    };
    // The text is the bare message key followed by its values, so the bodies reveal which message
    // was chosen. The values follow the iteration order of `params`, which puts the time before
    // the title.
    service.schedule(requests, [](const NotificationPlanner::Request& each) {
        std::string body = each.message.key;
        for (const auto& [name, value] : each.message.params)
            body += " " + value;
        return NotificationText{std::nullopt, body};
    });
    // An hour before the first request is due, so nothing has been shown yet. The 41 hours asleep
    // then end on Wednesday at 10:00: the optician at 09:00 on Tuesday is over, the dentist at
    // 11:00 is an hour ahead.
    runTo("2025-03-10T17:00:00+01:00");
    clock->suspend(std::chrono::hours{41});
    EXPECT_EQ(display->shown, (std::vector<std::string>{"a:dentist:2025-03-12", "g:2025-03-12"}));
    EXPECT_EQ(display->bodies, (std::vector<std::string>{"notif.appointment.today 11:00 Dentist",
                                                         "notif.global 2"}));
    // Those left out are gone from the list too, not kept for a later try.
    EXPECT_TRUE(center->pendingRequests().empty());
}

TEST_F(LocalNotificationCenterTest, WallTimesAtTheClockChangesShowAtTheMomentTheyReadAs) {
    for (const auto& change : parisClockChanges::cases) {
        // Each case starts three hours ahead of its own moment, with a center made for it alone,
        // since the cases need not follow one another in time.
        clock->setWall(change.moment - std::chrono::hours{3});
        auto center = makeCenter();
        // The date given here is only a filler that parses; the next line replaces it with the
        // case's own date and minutes.
        auto request = notification(change.label, "2025-01-01T00:00");
        request.fireAt = LocalDateTime{change.date(), change.minutes};
        center->add(request);
        EXPECT_EQ(center->nextWake(), change.moment) << change.label;

        clock->advance(change.moment - std::chrono::seconds{1} - clock->wallNow());
        EXPECT_TRUE(display->shown.empty()) << change.label;
        clock->advance(std::chrono::seconds{1});
        EXPECT_EQ(display->shown, std::vector<std::string>{change.label});
        // The display is shared by all cases, so it is emptied for the next one. The file is
        // shared as well, but a request leaves the list once shown.
        display->shown.clear();
    }
}

TEST_F(LocalNotificationCenterTest, DueOnStartIsShownAndPresentationCanHide) {
    // Written before any center exists, as if left by an earlier run: at 08:00 "missed" is an hour
    // late and "later" two hours ahead.
    PendingNotificationFile::write(file, {notification("missed", "2025-03-10T07:00"),
                                          notification("later", "2025-03-10T10:00")});
    presenter.presentation = {};
    auto center = makeCenter();
    // Making the center delivers nothing by itself. Advancing by zero lets work that is already
    // due run without moving the time.
    EXPECT_TRUE(presenter.asked.empty());
    clock->advance(std::chrono::seconds{0});
    EXPECT_EQ(presenter.asked, std::vector<std::string>{"missed"});
    EXPECT_TRUE(display->shown.empty());
    // "missed" has left the list although it was hidden: being asked about counts as delivery, and
    // only "later" remains.
    EXPECT_EQ(center->pendingRequests().size(), 1u);

    presenter.presentation = {.banner = true};
    // Its writer's last list lands before the file is written anew.
    center.reset();
    std::vector<PendingNotification> kept{notification("missed", "2025-03-10T07:00")};
    PendingNotificationFile::write(file, kept);
    // No delegate is set on this one, so nobody can hide the notification and it goes straight to
    // the display.
    LocalNotificationCenter unwatched(file, display, clock);
    clock->advance(std::chrono::seconds{0});
    EXPECT_EQ(display->shown, std::vector<std::string>{"missed"});
}

TEST_F(LocalNotificationCenterTest, UnreadableFilesAndEntriesAreReportedAndSkipped) {
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so the previous one is kept and put back before the
    // test ends.
    auto previous = Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
    struct Case {
        const char* what;
        std::string text;
        std::size_t kept;
    };
    auto good = toJSON(notification("good", "2025-03-11T09:30")).jsonText();
    // In the last case only the good entry survives: the second has a number as its identifier,
    // "x" has a list where `userInfo` needs an object, and "y" names 30 February.
    std::vector<Case> cases{
        {"not JSON", "{\"pending\": [", 0},
        {"no list", "{\"other\": []}", 0},
        {"bad entries",
         "{\"pending\": [" + good +
             ", {\"identifier\": 3}, {\"identifier\": \"x\", \"title\": \"\", "
             "\"body\": \"\", \"threadIdentifier\": \"all\", \"userInfo\": [], "
             "\"fireAt\": \"2025-03-11T09:30\"}, {\"identifier\": \"y\", \"title\": "
             "\"\", \"body\": \"\", \"threadIdentifier\": \"all\", \"userInfo\": {}, "
             "\"fireAt\": \"2025-02-30T09:30\"}]}",
         1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        lines.clear();
        writeFile(file, item.text);
        EXPECT_EQ(PendingNotificationFile::read(file).size(), item.kept);
        EXPECT_FALSE(lines.empty());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix.
        EXPECT_EQ(lines[0].rfind("Notifications: ", 0), 0u);
    }
    Diagnostics::setSink(previous);
}

TEST_F(LocalNotificationCenterTest, AFailedWriteKeepsTheRequestSaysItOnceAndLandsLater) {
    // A plain file where the data folder should be.
    writeFile(folder / "blocked", "");
    // Changed before the center is made, because the center is given the path then. With a plain
    // file as parent, neither the folder nor the file can be made.
    file = folder / "blocked/notifications.json";
    std::vector<std::string> lines;
    auto previous =
        Diagnostics::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    auto center = makeCenter();
    // Adding succeeds although nothing can be written: the request is held in memory, and the
    // failure is only reported.
    EXPECT_TRUE(center->add(notification("a", "2025-03-10T09:30")));
    EXPECT_TRUE(center->add(notification("b", "2025-03-10T10:30")));
    // Writing happens apart from this thread. The loop ends once the writer has dealt with
    // everything handed to it so far, failed tries included, so the lines can then be counted.
    while (!center->hasWritten(center->handedWrites()))
        std::this_thread::yield();
    EXPECT_EQ(center->pendingRequests().size(), 2u);
    // Said once, however often the write is tried.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(
                  "Notifications: the pending notifications are not written: " + file.string(), 0),
              0u)
        << lines[0];
    EXPECT_FALSE(std::filesystem::exists(file));

    // The folder can be made now: the list waiting is written before the writer ends.
    std::filesystem::remove(folder / "blocked");
    // No further request is added; ending the center is enough to write both that were waiting.
    center.reset();
    EXPECT_EQ(PendingNotificationFile::read(file).size(), 2u);
    Diagnostics::setSink(previous);
}

TEST_F(LocalNotificationCenterTest, AFileLinkedToAFifoOrADeviceIsNeverReplaced) {
    auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(file.parent_path());
    for (const std::filesystem::path& target : {fifo, std::filesystem::path("/dev/null")}) {
        // Removes the link left by the previous round, since a symlink cannot be made over an
        // existing name. The link goes, not its target.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        std::vector<std::string> lines;
        auto previous =
            Diagnostics::setSink([&](std::string_view line) { lines.emplace_back(line); });
        // The write must refuse before opening the target in the ordinary way: opening a fifo for
        // writing waits for a reader, and here none ever comes.
        EXPECT_FALSE(PendingNotificationFile::write(file, {notification("a", "2025-03-10T09:30")}));
        Diagnostics::setSink(previous);

        EXPECT_EQ(lines, std::vector<std::string>{"Notifications: the pending notifications are "
                                                  "not written: " +
                                                  file.string() + ": it is not a regular file"});
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << target;
        // The link and its target are checked apart: a rename over the path would replace the
        // link, a write through it could disturb the target.
        auto kind = std::filesystem::status(target).type();
        EXPECT_TRUE(kind == std::filesystem::file_type::fifo ||
                    kind == std::filesystem::file_type::character)
            << target;
    }
}

TEST_F(LocalNotificationCenterTest, AuthorizationFollowsTheDisplayAndClicksReachTheDelegate) {
    auto center = makeCenter();
    EXPECT_EQ(center->authorizationStatus(), NotificationAuthorization::granted);
    // Changed under a living center: the status follows the display at each query and is not
    // remembered from the start.
    display->available = false;
    EXPECT_EQ(center->authorizationStatus(), NotificationAuthorization::denied);
    EXPECT_FALSE(center->requestAuthorization());

    // Plays the part of a user's click. The center holds no request "a" here, yet the response
    // arrives with the identifier and action as given.
    display->onActivated(notification("a", "2025-03-10T09:30"), "default");
    EXPECT_EQ(presenter.responses,
              (std::vector<std::pair<std::string, std::string>>{{"a", "default"}}));
}

} // namespace
} // namespace norvalle
