// A second launch between real processes, while the copy that holds the book is still
// starting: it is handed over once that copy listens, and runs when that copy lets go of
// the book, or when the holder, never answering, is no copy of the program (the test
// holds the lock here; the wait of a copy that fails aloud is the lock's own test).

#include "app/shell/InstanceServer.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/storage/BookLock.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/FolderFiles.hpp"
#include "tests/support/SavedVariable.hpp"
#include "tests/support/TempFolder.hpp"

#include <QProcess>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

enum class FirstCopy { listensLate, neverListens, endsLate };

struct Case {
    FirstCopy first;
    std::chrono::milliseconds after; // how long the first copy takes
    bool withLink;                   // the second launch carries a link
    int status;                      // of the second launch, -1 while it still runs
    bool handedOver;                 // the running copy got its arguments
    bool ran;                        // it took the book and ran
};

TEST(SecondLaunch, IsHandedOverRunsOrFailsAloudWhileTheFirstCopyStarts) {
    testing::shellApplication();
    const Case cases[] = {
        {FirstCopy::listensLate, 600ms, false, 0, true, false},
        {FirstCopy::neverListens, 600ms, false, -1, false, true},
        {FirstCopy::endsLate, 600ms, false, -1, false, true},
        // Longer than a plain launch waits: the link it carries is not given up.
        {FirstCopy::listensLate, 3000ms, true, 0, true, false},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const auto folder = temp / "Norvalle";
        const auto log = temp / "copies.log";
        std::optional<BookLock> lock = BookLock::take(folder, 0ms);
        ASSERT_EQ(lock->outcome(), BookLock::Outcome::locked);
        InstanceServer server(instanceSocketName(folder));
        std::vector<InstanceMessage> received;
        QObject::connect(&server, &InstanceServer::messageReceived,
                         [&](const InstanceMessage& message) { received.push_back(message); });
        QStringList arguments{QString::fromStdString(folder.string()), "fr",
                              QString::fromStdString(log.string())};
        if (c.withLink)
            arguments.append("norvalle://signin?code=ABCD2345");
        QProcess second;
        second.start(NORVALLE_RELAUNCH_COPY, arguments);
        ASSERT_TRUE(second.waitForStarted());
        // The first copy is still starting: it holds the book but does not listen yet.
        QTimer::singleShot(c.after, [&] {
            if (c.first == FirstCopy::listensLate)
                server.listen();
            if (c.first == FirstCopy::endsLate)
                lock.reset();
        });
        const bool ended = testing::runUntil(
            [&] { return second.state() == QProcess::NotRunning || !readFile(log).empty(); }, 8000);
        ASSERT_TRUE(ended);
        const bool ran = !readFile(log).empty();
        if (ran) {
            second.terminate();
            second.waitForFinished(5000);
        }
        const QString errors = QString::fromUtf8(second.readAllStandardError());
        const auto what = "case " + std::to_string(int(c.first)) + ": " + errors.toStdString();
        EXPECT_EQ(ran, c.ran) << what;
        if (!ran) {
            EXPECT_EQ(second.exitCode(), c.status) << what;
            EXPECT_EQ(errors.contains("handed over"), c.handedOver) << what;
        }
        testing::runUntil([&] { return !received.empty(); }, c.handedOver ? 2000 : 0);
        ASSERT_EQ(received.size(), c.handedOver ? 1u : 0u) << what;
        if (c.handedOver) {
            EXPECT_EQ(received[0].arguments, arguments);
        }
    }
}

// A copy that quit without waiting for the disk of the book holds its lock until that disk
// has answered its last write, which may take longer than a launch's patience: a launch
// meanwhile runs once that copy has ended, with the book, not on the closed book.
TEST(SecondLaunch, WaitsForACopyThatQuitWithoutWaitingForItsDisk) {
    testing::shellApplication();
    TempFolder temp;
    const auto folder = temp / "Norvalle";
    const auto log = temp / "second.log";
    QProcess ending, second;
    ending.start(NORVALLE_RELAUNCH_COPY, {QString::fromStdString(folder.string()), "--ending"});
    ASSERT_TRUE(ending.waitForReadyRead(8000)) << ending.readAllStandardError().toStdString();
    second.start(NORVALLE_RELAUNCH_COPY, {QString::fromStdString(folder.string()), "fr",
                                          QString::fromStdString(log.string())});
    ASSERT_TRUE(second.waitForStarted());
    // Past the patience a launch gives a copy that holds the book.
    EXPECT_FALSE(testing::runUntil([&] { return !readFile(log).empty(); }, 3000))
        << "ran while the ending copy held the book: " << readFile(log);
    ending.closeWriteChannel();
    ASSERT_TRUE(ending.waitForFinished(5000));
    EXPECT_TRUE(testing::runUntil([&] { return !readFile(log).empty(); }, 8000));
    const std::string said = readFile(log);
    const std::string errors = second.readAllStandardError().toStdString();
    EXPECT_EQ(said, std::to_string(second.processId()) + " fr\n") << errors;
    EXPECT_THAT(errors, ::testing::HasSubstr("this launch runs once it has ended"));
    second.terminate();
    second.waitForFinished(5000);
}

// Without a runtime folder, with the hand-over folder in the temporary folder taken (open
// to others here, as one another user made first would be refused), both copies find the
// one in the user's cache folder: the link the second launch carries is not lost.
TEST(SecondLaunch, IsHandedOverWhenTheTemporaryHandOverFolderIsTaken) {
    testing::shellApplication();
    const SavedVariable runtime("XDG_RUNTIME_DIR");
    const SavedVariable tempFolder("TMPDIR");
    const SavedVariable cacheHome("XDG_CACHE_HOME");
    TempFolder temp;
    const auto taken = temp / ("norvalle-" + std::to_string(::getuid()));
    std::filesystem::create_directory(taken);
    std::filesystem::permissions(taken, std::filesystem::perms(0755));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp.path().string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((temp / "cache").string()));

    const auto folder = temp / "Norvalle";
    const auto log = temp / "copies.log";
    const auto lock = BookLock::take(folder, 0ms);
    ASSERT_EQ(lock.outcome(), BookLock::Outcome::locked);
    InstanceServer server(instanceSocketName(folder));
    ASSERT_TRUE(server.listen());
    std::vector<InstanceMessage> received;
    QObject::connect(&server, &InstanceServer::messageReceived,
                     [&](const InstanceMessage& message) { received.push_back(message); });
    const QStringList arguments{QString::fromStdString(folder.string()), "fr",
                                QString::fromStdString(log.string()),
                                "norvalle://signin?code=ABCD2345"};
    QProcess second;
    second.start(NORVALLE_RELAUNCH_COPY, arguments);
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(testing::runUntil([&] { return second.state() == QProcess::NotRunning; }, 8000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    testing::runUntil([&] { return !received.empty(); }, 2000);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].arguments, arguments);
    EXPECT_TRUE(readFile(log).empty());
}

// A launch with a runtime folder of its own (another session, or another machine sharing
// the home) cannot reach the copy that holds the book: it runs with the book closed,
// naming that copy and, when it runs elsewhere, its machine, where it used to end with
// status 1. The link it carries waits in it; for a copy on another machine it does not
// wait for a hand-over that cannot come.
TEST(SecondLaunch, ThatCannotReachTheRunningCopyShowsWhoHoldsTheBook) {
    using ::testing::HasSubstr;
    using ::testing::Not;
    testing::shellApplication();
    for (const bool elsewhere : {false, true}) {
        TempFolder temp;
        const auto folder = temp / "Norvalle";
        const auto startIn = [&](QProcess& copy, const std::string& runtime,
                                 const std::filesystem::path& log, QStringList links) {
            std::filesystem::create_directory(temp / runtime);
            std::filesystem::permissions(temp / runtime, std::filesystem::perms::owner_all);
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert("XDG_RUNTIME_DIR",
                               QString::fromStdString((temp / runtime).string()));
            copy.setProcessEnvironment(environment);
            copy.start(NORVALLE_RELAUNCH_COPY,
                       QStringList{QString::fromStdString(folder.string()), "fr",
                                   QString::fromStdString(log.string())} +
                           links);
            ASSERT_TRUE(copy.waitForStarted());
        };
        QProcess first, second;
        std::optional<BookLock> lock;
        std::string holder;
        if (elsewhere) {
            lock.emplace(BookLock::take(folder, 0ms));
            ASSERT_EQ(lock->outcome(), BookLock::Outcome::locked);
            // Process 1 runs another program here: it must not be looked up.
            writeFile(folder / "book.lock", "1\nworkshop-pc\n");
            holder = "on the computer “workshop-pc” (process 1)";
        } else {
            startIn(first, "run-first", temp / "first.log", {});
            ASSERT_TRUE(
                testing::runUntil([&] { return !readFile(temp / "first.log").empty(); }, 8000));
            holder = "(process " + std::to_string(first.processId()) + ")";
        }
        // Here, a launch with a link waits for a copy that may still be starting.
        const QStringList links =
            elsewhere ? QStringList{"norvalle://signin?code=ABCD2345"} : QStringList{};
        startIn(second, "run-second", temp / "second.log", links);
        const bool closed = testing::runUntil(
            [&] { return readFile(temp / "second.log").find("closed:") != std::string::npos; },
            8000);
        const std::string said = readFile(temp / "second.log");
        const std::string errors = second.readAllStandardError().toStdString();
        EXPECT_TRUE(closed) << "status " << second.exitCode() << ": " << errors;
        EXPECT_EQ(second.state(), QProcess::Running) << errors;
        EXPECT_THAT(said, HasSubstr("is open in another copy of Norvalle")) << elsewhere;
        EXPECT_THAT(said, HasSubstr(holder)) << elsewhere;
        if (!elsewhere) {
            EXPECT_THAT(said, Not(HasSubstr("on the computer")));
        }
        for (QProcess* copy : {&first, &second}) {
            copy->terminate();
            copy->waitForFinished(5000);
        }
    }
}

} // namespace
} // namespace norvalle
