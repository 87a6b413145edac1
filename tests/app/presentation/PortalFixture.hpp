#pragma once

// A desktop portal of the test's own on a private session bus: its Settings interface
// answers one setting, wrapped twice as the real portal's Read answers, and the test
// announces changes of any setting.

#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/TempFolder.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace norvalle::testing {

inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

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

inline QVariant wrapped(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

// The portal's settings: Read answers its one setting, and refuses every other as the
// portal refuses a setting it does not know.
class FakePortal : public QDBusVirtualObject {
public:
    FakePortal(QString group, QString key, QVariant value)
        : group(std::move(group)), key(std::move(key)), value(std::move(value)) {}

    QString group;
    QString key;
    QVariant value;
    // When set, Read calls wait in `held` until answer() is called.
    bool holdsAnswers = false;
    std::vector<QDBusMessage> held;
    std::unique_ptr<QDBusConnection> heldOn;

    void answer() {
        for (const QDBusMessage& message : held) {
            heldOn->send(replyTo(message));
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
        connection.send(replyTo(message));
        return true;
    }

private:
    QDBusMessage replyTo(const QDBusMessage& message) const {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() != 2 || arguments[0].toString() != group ||
            arguments[1].toString() != key) {
            return message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                            QStringLiteral("Requested setting not found"));
        }
        return message.createReply(wrapped(wrapped(value)));
    }
};

// A private bus with a connection for the portal and one for the code under test.
class PortalTest : public ::testing::Test {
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

    void announce(const QString& group, const QString& key, const QVariant& value) {
        auto signal = QDBusMessage::createSignal(portalPath, settingsInterface, "SettingChanged");
        signal << group << key << wrapped(value);
        ASSERT_TRUE(portalConnection_->send(signal));
    }

    PrivateSessionBus bus_;
    std::unique_ptr<QDBusConnection> portalConnection_;
    std::unique_ptr<QDBusConnection> clientConnection_;
};

} // namespace norvalle::testing
