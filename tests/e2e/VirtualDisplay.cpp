#include "tests/e2e/VirtualDisplay.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace norvalle::e2e {
namespace {

// Set in the child run: the path of a file the child writes once it has started, so
// the parent can tell a server that did not start from a test that failed.
const char* const marker = "NORVALLE_E2E_STARTED";
constexpr int serverStarts = 3;

QStringList childCommand(const QString& filter) {
    // Without -noreset the server starts again whenever its last client has left (a
    // program that quit, a window lookup that ended), and a program started meanwhile
    // cannot open the display.
    return {"-a",
            "-s",
            "-screen 0 1280x1024x24 -nolisten tcp -noreset",
            "dbus-run-session",
            "--config-file=" NORVALLE_TEST_BUS_CONFIG,
            "--",
            QCoreApplication::applicationFilePath(),
            filter};
}

} // namespace

VirtualDisplay virtualDisplay() {
    if (qEnvironmentVariableIsSet(marker)) {
        QFile started(qEnvironmentVariable(marker));
        EXPECT_TRUE(started.open(QIODevice::WriteOnly));
        return VirtualDisplay::here;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QTemporaryDir folder;
    const QString startedPath = folder.filePath("started");
    for (int attempt = 1; attempt <= serverStarts; ++attempt) {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(marker, startedPath);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start("xvfb-run", childCommand(filter));
        EXPECT_TRUE(child.waitForFinished(-1)) << "xvfb-run did not run";
        if (QFile::exists(startedPath)) {
            EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
                << "the run on the virtual screen failed; its output is above";
            return VirtualDisplay::ranElsewhere;
        }
    }
    ADD_FAILURE() << "the virtual X server did not start in " << serverStarts << " tries";
    return VirtualDisplay::ranElsewhere;
}

} // namespace norvalle::e2e
