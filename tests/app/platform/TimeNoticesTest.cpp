// The desktop's zone notices on a private session bus that plays the time and date
// service: only that service's zone changes are heard, even from a service started
// after the watch; and whichever source tells, the zone is the one the process then
// reads (its TZ here), told once per change.
#include "app/platform/DesktopTimeNotices.hpp"
#include "app/platform/Timedate1Watch.hpp"
#include "tests/app/services/PrivateBus.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {
namespace {

const QString timedate1 = QStringLiteral("org.freedesktop.timedate1");

// Each test here changes TZ, which belongs to the whole process. The fixture therefore notes the
// value before the body runs and puts it back afterwards, so a test that runs later does not
// inherit Tokyo or Lima.
class TimeNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so an instance that already exists is used
        // instead of making a second.
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        const char* zone = std::getenv("TZ");
        // The text is copied because a later setenv may invalidate the pointer getenv gave. An
        // unset TZ is kept apart from an empty one, since TearDown must unset the first and
        // restore the second.
        formerZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    }
    void TearDown() override {
        if (formerZone)
            ::setenv("TZ", formerZone->c_str(), 1);
        else
            ::unsetenv("TZ");
    }

    // Plays a property change as sent by `from`. The sender is a parameter because the same
    // message must be heard from one connection and ignored from another. A failed ASSERT here
    // leaves this helper, not the test that called it.
    static void sendChange(QDBusConnection& from, const QString& interface,
                           const QVariantMap& changed, const QStringList& invalidated = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/timedate1"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        // The order is fixed by the PropertiesChanged signal: interface name, new values by
        // property, then the names of properties announced without a value.
        signal << interface << changed << invalidated;
        ASSERT_TRUE(from.send(signal));
        // A round trip: the bus has passed the signal on before it answers.
        from.interface()->serviceOwner(QStringLiteral("org.freedesktop.DBus"));
    }

    // Runs the event loop until `done` holds, five seconds at most.
    static bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked once more after the loop, because the last round of events may have met the
        // condition just as the time ran out.
        return done();
    }

    // QCoreApplication keeps a reference to argc and uses argv for its whole life. These three
    // stand before `app` so that they are destroyed after it.
    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;
    std::optional<std::string> formerZone;
};

TEST_F(TimeNoticesTest, OnlyTheTimeAndDateServicesZoneChangesAreHeard) {
    NORVALLE_ON_PRIVATE_BUS();
    int heard = 0;
    Timedate1Watch watch(QDBusConnection::sessionBus(), [&heard] { ++heard; });
    ASSERT_TRUE(watch.isListening());
    // Started after the watch, as the service starts on demand.
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "timedated");
    ASSERT_TRUE(service.registerService(timedate1));
    // A second connection has a unique bus name of its own, so its signal differs from the
    // service's in the sender alone.
    QDBusConnection stranger =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stranger");

    const QVariantMap zone{{QStringLiteral("Timezone"), QStringLiteral("Asia/Tokyo")}};
    struct Case {
        const char* name;
        QDBusConnection* from;
        QString interface;
        QVariantMap changed;
        QStringList invalidated;
        bool heard;
    } cases[] = {
        {"the zone changed", &service, timedate1, zone, {}, true},
        {"the zone invalidated", &service, timedate1, {}, {QStringLiteral("Timezone")}, true},
        {"another property", &service, timedate1, {{QStringLiteral("NTP"), true}}, {}, false},
        {"another interface", &service, QStringLiteral("org.example.Clock"), zone, {}, false},
        {"another sender", &stranger, timedate1, zone, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = heard;
        sendChange(*c.from, c.interface, c.changed, c.invalidated);
        // The service's own zone change after it: heard in order, after the case's.
        sendChange(service, timedate1, zone);
        // Silence cannot be awaited, so the trailing change marks the end of each case. A silent
        // case waits for one notice, the marker's; a heard case waits for two.
        ASSERT_TRUE(waitUntil([&] { return heard >= before + 1 + (c.heard ? 1 : 0); }));
        // One more round lets in a surplus notice, which the exact count below would then show.
        QCoreApplication::processEvents();
        EXPECT_EQ(heard - before, c.heard ? 2 : 1);
    }
}

TEST_F(TimeNoticesTest, EachSourceTellsTheZoneTheProcessReadsOncePerChange) {
    NORVALLE_ON_PRIVATE_BUS();
    ::setenv("TZ", "Europe/Paris", 1);
    TempFolder temp;
    const std::filesystem::path zoneFile = temp / "localtime";
    writeFile(zoneFile, "TZif Paris");
    VirtualClock clock(WallMoment{std::chrono::seconds{1741944413}});
    DesktopTimeNotices notices(clock, QString::fromStdString(zoneFile.string()),
                               QDBusConnection::sessionBus());
    ASSERT_TRUE(notices.hearsTimedate1());
    std::vector<std::string> zones;
    notices.setListener([&](TimeNotices::Change change) {
        EXPECT_EQ(change, TimeNotices::Change::zone);
        // The zone is read inside the listener, so the list holds what zoneId() gives at the
        // moment of the notice.
        zones.push_back(notices.zoneId());
    });
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "timedated");
    ASSERT_TRUE(service.registerService(timedate1));
    // The value sent is "-", no zone at all: the names expected below can come from TZ but not
    // from the signal.
    const auto signal = [&] {
        sendChange(service, timedate1, {{QStringLiteral("Timezone"), QStringLiteral("-")}});
    };

    ::setenv("TZ", "Asia/Tokyo", 1);
    // The signal alone tells this change; the file still says Paris.
    signal();
    ASSERT_TRUE(waitUntil([&] { return zones.size() == 1; }));
    ::setenv("TZ", "America/Lima", 1);
    writeFile(zoneFile, "TZif Lima");
    ASSERT_TRUE(waitUntil([&] { return zones.size() == 2; }));
    ::setenv("TZ", "Europe/Paris", 1);
    // Both sources tell the return to Paris, yet one entry is expected for it. TZ is set before
    // either of them, so whichever is heard first already finds the new zone.
    signal();
    writeFile(zoneFile, "TZif Paris");
    ASSERT_TRUE(waitUntil([&] { return zones.size() == 3; }));
    signal();
    QElapsedTimer settle;
    settle.start();
    // Runs the loop for a fixed time, since nothing marks the absence of a notice. A fourth entry
    // would have to arrive here to be seen.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(zones, (std::vector<std::string>{"Asia/Tokyo", "America/Lima", "Europe/Paris"}))
        << "both sources of one change, and a repeated signal, tell it once";
}

TEST_F(TimeNoticesTest, WithoutTheSystemBusTheZoneFileStillTells) {
    TempFolder temp;
    const std::filesystem::path zoneFile = temp / "localtime";
    writeFile(zoneFile, "TZif Paris");
    ::setenv("TZ", "Europe/Paris", 1);
    VirtualClock clock(WallMoment{std::chrono::seconds{1741944413}});
    // No connection was made under this name, so the object given is a disconnected one and the
    // file is the one source left.
    DesktopTimeNotices notices(clock, QString::fromStdString(zoneFile.string()),
                               QDBusConnection(QStringLiteral("no bus")));
    EXPECT_FALSE(notices.hearsTimedate1());
    int told = 0;
    notices.setListener([&told](TimeNotices::Change) { ++told; });
    ::setenv("TZ", "Asia/Tokyo", 1);
    writeFile(zoneFile, "TZif Tokyo");
    EXPECT_TRUE(waitUntil([&] { return told == 1; }));
    EXPECT_EQ(notices.zoneId(), "Asia/Tokyo");
}

} // namespace
} // namespace norvalle
