/*
 * Checks that a count given to the badge travels over the session bus to a listening dock, hidden
 * at zero and below, and that a badge on an unconnected bus reports failure. The first test
 * subscribes the listener before the badge sends, then waits for each signal and compares its
 * decoded fields.
 */
#include "app/shell/LauncherBadge.hpp"

#include "tests/app/services/PrivateBus.hpp"
#include "tests/app/shell/ShellApplication.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QObject>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Listens on the bus as a dock does.
class DockListener : public QObject {
    Q_OBJECT

public:
    struct Update {
        QString application;
        qint64 count;
        bool visible;
    };
    std::vector<Update> updates;

public slots:
    // The property map arrives still marshalled inside its variant, so qdbus_cast unpacks it. A
    // missing argument or key reads as an empty string, 0 or false.
    void update(const QDBusMessage& message) {
        auto arguments = message.arguments();
        auto properties = qdbus_cast<QVariantMap>(arguments.value(1));
        updates.push_back({arguments.value(0).toString(), properties.value("count").toLongLong(),
                           properties.value("count-visible").toBool()});
    }
};

TEST(LauncherBadge, TellsTheDockTheCountAndHidesItAtZero) {
    NORVALLE_ON_PRIVATE_BUS();
    testing::shellApplication();
    auto bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    DockListener dock;
    // The empty service and path match any sender and object, so the listener needs no knowledge
    // of the badge's bus name.
    ASSERT_TRUE(bus.connect("", "", "com.canonical.Unity.LauncherEntry", "Update", &dock,
                            SLOT(update(QDBusMessage))));
    // The bus takes a connection's messages in order: once this call is answered, the
    // match rule the listener sent before it is in place.
    auto ping = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "GetId");
    ASSERT_EQ(bus.call(ping).type(), QDBusMessage::ReplyMessage);

    LauncherBadge badge(bus);
    struct Case {
        std::int64_t count;
        qint64 shown;
        bool visible;
    };
    const Case cases[] = {{2, 2, true}, {1234, 1234, true}, {0, 0, false}, {-1, 0, false}};
    for (const auto& c : cases) {
        // Taken before sending, so the wait ends only on a new signal: 0 and -1 both expect count
        // 0 and hidden, and a stale update would pass for the second.
        auto before = dock.updates.size();
        EXPECT_TRUE(badge.show(c.count));
        ASSERT_TRUE(testing::runUntil([&] { return dock.updates.size() > before; })) << c.count;
        const auto& update = dock.updates.back();
        EXPECT_EQ(update.application, "application://norvalle.desktop");
        EXPECT_EQ(update.count, c.shown) << c.count;
        EXPECT_EQ(update.visible, c.visible) << c.count;
    }
}

TEST(LauncherBadge, WithoutABusThereIsNoDockToTell) {
    LauncherBadge badge(QDBusConnection("not connected"));
    EXPECT_FALSE(badge.show(3));
}

} // namespace
} // namespace norvalle

#include "LauncherBadgeTest.moc"
