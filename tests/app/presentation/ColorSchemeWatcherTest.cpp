#include "app/presentation/ColorSchemeWatcher.hpp"

#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/TempFolder.hpp"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace norvalle::testing {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// A session bus of the test's own: its configuration names no service folder, so
// nothing of the machine (a real portal among them) can start on it.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) {
            return;
        }
        writeFile(
            folder_ / "bus.conf",
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
            "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
                folder_.path().string() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>\n");
        process_.start(daemon,
                       {"--config-file=" + QString::fromStdString((folder_ / "bus.conf").string()),
                        "--nofork", "--print-address=1"});
        if (process_.waitForReadyRead(5000)) {
            address_ = QString::fromUtf8(process_.readLine()).trimmed();
        }
    }
    ~PrivateSessionBus() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    bool isRunning() const { return !address_.isEmpty(); }

    // A new connection of its own to the bus.
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    TempFolder folder_;
    QProcess process_;
    QString address_;
};

QVariant wrapped(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

// The portal's settings: Read answers the colour scheme wrapped twice, as the portal does.
class FakePortal : public QDBusVirtualObject {
public:
    explicit FakePortal(uint scheme) : scheme(scheme) {}

    uint scheme;
    // When set, Read calls wait in `held` until answer() is called.
    bool holdsAnswers = false;
    std::vector<QDBusMessage> held;
    std::unique_ptr<QDBusConnection> heldOn;

    void answer() {
        for (const QDBusMessage& message : held) {
            heldOn->send(message.createReply(wrapped(wrapped(scheme))));
        }
        held.clear();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != settingsInterface || message.member() != "Read") {
            return false;
        }
        if (holdsAnswers) {
            held.push_back(message);
            heldOn = std::make_unique<QDBusConnection>(connection);
            return true;
        }
        connection.send(message.createReply(wrapped(wrapped(scheme))));
        return true;
    }
};

class ColorSchemeOnPortal : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        if (!bus_.isRunning()) {
            GTEST_SKIP() << "dbus-daemon is missing";
        }
        portalConnection_ = std::make_unique<QDBusConnection>(bus_.connect("portal"));
        clientConnection_ = std::make_unique<QDBusConnection>(bus_.connect("client"));
        ASSERT_TRUE(portalConnection_->isConnected());
        ASSERT_TRUE(clientConnection_->isConnected());
    }
    void TearDown() override {
        portalConnection_.reset();
        clientConnection_.reset();
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("client");
    }

    void startPortal(FakePortal& portal) {
        ASSERT_TRUE(portalConnection_->registerVirtualObject(portalPath, &portal));
        ASSERT_TRUE(portalConnection_->registerService(portalService));
    }

    void announce(const QString& group, const QString& key, uint value) {
        auto signal = QDBusMessage::createSignal(portalPath, settingsInterface, "SettingChanged");
        signal << group << key << wrapped(value);
        ASSERT_TRUE(portalConnection_->send(signal));
    }

    PrivateSessionBus bus_;
    std::unique_ptr<QDBusConnection> portalConnection_;
    std::unique_ptr<QDBusConnection> clientConnection_;
};

TEST_F(ColorSchemeOnPortal, FollowsThePortalsSettingAndItsChanges) {
    FakePortal portal(1);
    startPortal(portal);
    ColorSchemeWatcher watcher(*clientConnection_);
    EXPECT_EQ(watcher.scheme(), ColorScheme::light) << "light until the portal answers";
    std::vector<ColorScheme> told;
    QObject::connect(&watcher, &ColorSchemeWatcher::schemeChanged,
                     [&](ColorScheme scheme) { told.push_back(scheme); });
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));

    announce("org.freedesktop.appearance", "accent-color", 0);
    announce("org.freedesktop.appearance", "color-scheme", 2);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::light; }));
    announce("org.freedesktop.appearance", "color-scheme", 1);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));
    EXPECT_EQ(told, (std::vector{ColorScheme::dark, ColorScheme::light, ColorScheme::dark}));
}

TEST_F(ColorSchemeOnPortal, KeepsAChangeHeardBeforeTheFirstAnswer) {
    FakePortal portal(0);
    portal.holdsAnswers = true;
    startPortal(portal);
    ColorSchemeWatcher watcher(*clientConnection_);
    ASSERT_TRUE(waitUntil([&] { return !portal.held.empty(); }));
    announce("org.freedesktop.appearance", "color-scheme", 1);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));
    portal.answer();
    EXPECT_FALSE(waitUntil([&] { return watcher.scheme() == ColorScheme::light; }, 300))
        << "the older answer must not undo the change";
}

TEST_F(ColorSchemeOnPortal, StaysLightWhenNoPortalAnswers) {
    ColorSchemeWatcher watcher(*clientConnection_);
    bool told = false;
    QObject::connect(&watcher, &ColorSchemeWatcher::schemeChanged, [&] { told = true; });
    // The call fails at once on a bus where nobody owns the portal's name.
    EXPECT_FALSE(waitUntil([&] { return told; }, 300));
    EXPECT_EQ(watcher.scheme(), ColorScheme::light);
}

TEST(ColorSchemeWatcher, IsLightWithoutABus) {
    application();
    const ColorSchemeWatcher watcher(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_EQ(watcher.scheme(), ColorScheme::light);
}

TEST(ColorSchemeWatcher, ReadsOnlyAnUnsignedOneAsDark) {
    const std::pair<QVariant, ColorScheme> cases[] = {
        {QVariant(1u), ColorScheme::dark},
        {wrapped(1u), ColorScheme::dark},
        {wrapped(wrapped(1u)), ColorScheme::dark},
        {wrapped(wrapped(0u)), ColorScheme::light},
        {wrapped(wrapped(2u)), ColorScheme::light},
        {wrapped(1), ColorScheme::light},
        {wrapped(QStringLiteral("dark")), ColorScheme::light},
        {QVariant(), ColorScheme::light},
    };
    for (const auto& [value, scheme] : cases) {
        EXPECT_EQ(ColorSchemeWatcher::schemeOf(value), scheme) << value.typeName();
    }
}

} // namespace
} // namespace norvalle::testing
