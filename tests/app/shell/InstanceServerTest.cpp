#include "app/shell/InstanceServer.hpp"

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/TempFolder.hpp"

#include <QLocalSocket>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A running copy's server on a socket in a temporary folder, and what it was handed.
class InstanceServerTest : public ::testing::Test {
protected:
    InstanceServerTest() {
        testing::shellApplication();
        QObject::connect(&server, &InstanceServer::messageReceived,
                         [this](const InstanceMessage& message) { received.push_back(message); });
    }

    // Runs `work` on another thread (it blocks on the socket) while this thread serves.
    template <class Work> auto beside(Work work) {
        auto done = std::async(std::launch::async, work);
        testing::runUntil([&] { return done.wait_for(0s) == std::future_status::ready; });
        return done.get();
    }

    // Sends raw bytes as a stranger would, and tells whether the server answered.
    QByteArray sendRaw(const QByteArray& bytes) {
        return beside([&] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (!socket.waitForConnected(2000))
                return QByteArray("no connection");
            socket.write(bytes);
            socket.waitForBytesWritten(2000);
            QByteArray answer;
            while (socket.waitForReadyRead(1000))
                answer += socket.readAll();
            return answer;
        });
    }

    TempFolder folder;
    QString name = QString::fromStdString((folder.path() / "channel").string());
    InstanceServer server{name};
    std::vector<InstanceMessage> received;
};

TEST_F(InstanceServerTest, HandsTheArgumentsAndTokenToTheRunningCopy) {
    ASSERT_TRUE(server.listen());
    InstanceMessage message{{"norvalle", "norvalle://signin?code=XYZ"}, "activation-7"};
    EXPECT_TRUE(beside([&] { return handOverToRunningCopy(name, message, 2000ms); }));
    ASSERT_TRUE(testing::runUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<InstanceMessage>{message});
}

TEST_F(InstanceServerTest, NoRunningCopyMeansNoHandOver) {
    InstanceMessage message{{"norvalle"}, ""};
    EXPECT_FALSE(handOverToRunningCopy(name, message, 500ms));
}

TEST_F(InstanceServerTest, DropsLongOrForeignMessagesWithoutPrintingThem) {
    ASSERT_TRUE(server.listen());
    struct Case {
        QByteArray bytes;
        const char* line;
    };
    const Case cases[] = {
        {QByteArray(17 * 1024, 'a'), "SingleInstance: a message over 16 KiB was dropped"},
        {QByteArray(17 * 1024, 'b') + '\n', "SingleInstance: a message over 16 KiB was dropped"},
        {"secret-code-123 is not json\n",
         "SingleInstance: a message that is not a hand-over was dropped"},
    };
    for (const auto& c : cases) {
        DiagnosticLines lines;
        EXPECT_EQ(sendRaw(c.bytes), QByteArray()) << c.line;
        testing::runUntil([&] { return !lines.lines.empty(); }, 1000);
        EXPECT_EQ(lines.lines, std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(InstanceServerTest, ReplacesALeftOverSocketAndKeepsItToTheUser) {
    {
        InstanceServer earlier(name);
        ASSERT_TRUE(earlier.listen());
        // A copy that died leaves its socket file behind.
        ::chmod(name.toLocal8Bit().constData(), 0777);
    }
    ASSERT_TRUE(server.listen());
    struct stat info {};
    ASSERT_EQ(::stat(name.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
    EXPECT_TRUE(beside([&] { return handOverToRunningCopy(name, {{"x"}, ""}, 2000ms); }));
}

TEST(InstanceSocketName, LivesInTheRuntimeFolderAndFollowsTheDataFolder) {
    TempFolder runtime;
    auto saved = qgetenv("XDG_RUNTIME_DIR");
    bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    auto first = instanceSocketName("/home/a/.local/share/Norvalle");
    auto again = instanceSocketName("/home/a/.local/share/Norvalle");
    auto second = instanceSocketName("/home/b/.local/share/Norvalle");
    qunsetenv("XDG_RUNTIME_DIR");
    auto fallback = instanceSocketName("/home/a/.local/share/Norvalle");
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_TRUE(first.startsWith(QString::fromStdString(runtime.path().string()) + "/norvalle-"));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, second);
    EXPECT_TRUE(fallback.contains(QString("norvalle-%1-").arg(::getuid())));
}

} // namespace
} // namespace norvalle
