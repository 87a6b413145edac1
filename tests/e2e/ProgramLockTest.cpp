// The single-instance lock as a person's home breaks it, on the real program: a lock
// file that cannot be used, a hand-over socket taken and removed by a copy started
// beside, a lock file deleted while a copy runs, and a lock held by another program.
// However it breaks, a later launch finds the copy that shows the book, or the one that
// says why it cannot, and hands itself over; one home, launched in turn.
#include "app/storage/BookLock.hpp"
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenInput.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QDir>
#include <QThread>
#include <fstream>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

std::size_t mainWindowCount() {
    std::size_t count = 0;
    for (const auto& window : shownWindows())
        count += window.title == mainWindowTitle;
    return count;
}

// A launch that must hand itself over: it ends at once with status 0, saying so.
void expectHandedOver(ProgramSession& session, const QString& name) {
    auto launch = session.launch(name);
    ASSERT_TRUE(launch->waitForFinished(20'000)) << name.toStdString();
    const auto errors = session.errorOutput(name).toStdString();
    EXPECT_EQ(launch->exitCode(), 0) << name.toStdString() << ": " << errors;
    EXPECT_NE(errors.find("handed over"), std::string::npos)
        << name.toStdString() << ": " << errors;
}

// Waits until `name`'s standard error holds `text`.
bool waitForLine(const ProgramSession& session, const QString& name, const QString& text) {
    for (int i = 0; i < 300; ++i) {
        if (session.errorOutput(name).contains(text))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The unavailable screen's retry, as a person gives it: Return on its focused button.
void retry(const ShownWindow& window) {
    focusWindow(window.id);
    pressKeys("Return");
}

bool lockIsHeldElsewhere(const ProgramSession& session) {
    return BookLock::take(session.dataFolder(), std::chrono::milliseconds(0)).outcome() ==
           BookLock::Outcome::heldElsewhere;
}

// Waits until `program` holds the book's lock, as the lock file's identifier says.
bool holdsTheLock(const ProgramSession& session, const QProcess& program) {
    const auto path = session.dataFolder() / "book.lock";
    const auto pid = std::to_string(program.processId());
    for (int i = 0; i < 100; ++i) {
        std::ifstream file(path);
        std::string content;
        std::getline(file, content);
        if (content == pid && lockIsHeldElsewhere(session))
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(ProgramLock, ALaterLaunchAlwaysFindsTheRunningCopy) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    ProgramSession session("en");
    const auto data = session.dataFolder();
    std::filesystem::create_directories(data / "book.lock");

    // A copy whose lock file is a folder shows why the book stays closed; a launch
    // beside it hands itself over to that copy rather than open a second window.
    auto first = session.launch("first");
    const auto window = waitForWindow(mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << session.errorOutput("first").toStdString();
    ASSERT_TRUE(waitForLine(session, "first", "without its lock"));
    expectHandedOver(session, "beside");
    EXPECT_EQ(mainWindowCount(), 1u);

    // Its socket removed, a copy started beside it runs, listens in its place, and
    // removes the socket as it quits.
    const QDir runtime(QString::fromStdString((session.dataHome() / "../runtime").string()));
    for (const auto& socket : runtime.entryList({"norvalle-*"}, QDir::System))
        ASSERT_TRUE(QFile::remove(runtime.filePath(socket)));
    auto second = session.launch("second");
    ASSERT_TRUE(waitForLine(session, "second", "without its lock"))
        << session.errorOutput("second").toStdString();
    // Its window shown, it hears SIGTERM: the line comes from the book's first load, before
    // the window and the program's answer to signals are made.
    ASSERT_TRUE(waitForProgramWindow(*second, mainWindowTitle, startPatience))
        << endOf(*second) << session.errorOutput("second").toStdString();
    expectCleanEnd(*second, session, "second");

    // The cause gone, the first copy's retry takes the lock and opens the book; it
    // listens again, so that the next launch finds it.
    std::filesystem::remove(data / "book.lock");
    retry(*window);
    ASSERT_TRUE(holdsTheLock(session, *first)) << session.errorOutput("first").toStdString();
    expectHandedOver(session, "after retry");

    // A lock file deleted while the copy runs: the next launch still reaches it, and
    // writes no lock of its own.
    std::filesystem::remove(data / "book.lock");
    expectHandedOver(session, "lock removed");
    EXPECT_FALSE(std::filesystem::exists(data / "book.lock"));
    EXPECT_EQ(mainWindowCount(), 1u);
    expectCleanEnd(*first, session, "first");

    // A lock held by another program: the launch says so in its window rather than end
    // without one, and takes the book once that program lets go of it.
    QProcess holder;
    // --no-fork: the holder is the one process that ends with kill.
    holder.start("flock", {"--no-fork", QString::fromStdString((data / "book.lock").string()),
                           "sleep", "120"});
    ASSERT_TRUE(holder.waitForStarted());
    while (!lockIsHeldElsewhere(session))
        QThread::msleep(50);
    auto third = session.launch("third");
    const auto held = waitForProgramWindow(*third, mainWindowTitle, startPatience);
    ASSERT_TRUE(held) << endOf(*third) << session.errorOutput("third").toStdString();
    EXPECT_TRUE(session.errorOutput("third").contains("held by another program"))
        << session.errorOutput("third").toStdString();
    expectHandedOver(session, "beside the held lock");
    holder.kill();
    holder.waitForFinished();
    retry(*held);
    EXPECT_TRUE(holdsTheLock(session, *third)) << session.errorOutput("third").toStdString();
    expectCleanEnd(*third, session, "third");
    for (const char* name : {"first", "second", "third"})
        EXPECT_TRUE(faultLines(session.errorOutput(name)).isEmpty())
            << session.errorOutput(name).toStdString();
}

} // namespace
} // namespace norvalle::e2e
