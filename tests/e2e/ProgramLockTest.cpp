// The single-instance lock as a person's home breaks it, on the real program: a lock
// file that cannot be used, a hand-over socket taken and removed by a copy started
// beside, a lock file deleted while a copy runs, and a lock held by another program.
// However it breaks, a later launch finds the copy that shows the book, or the one that
// says why it cannot, and hands itself over; one home, launched in turn. And a book moved
// over the one a copy has open, which that copy then never writes.
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookLock.hpp"
#include "core/records/TimeStampText.hpp"
#include "tests/e2e/PersonalBook.hpp"
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenInput.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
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

// Presses `keys` in the window and waits until the window shows their effect and has
// settled (a text cursor that blinks never quite settles: a few tries are enough).
bool pressAndSee(const ShownWindow& window, const QString& keys) {
    const auto picture = [&window] {
        return screenShot(shotPath("moved-over/now.png")).copy(window.frame);
    };
    QImage now = picture();
    const QImage before = now;
    pressKeys(keys);
    QElapsedTimer clock;
    clock.start();
    while (now == before && clock.elapsed() < std::chrono::milliseconds(30s).count()) {
        QThread::msleep(150);
        now = picture();
    }
    for (int tries = 0, alike = 0; tries < 8 && alike < 2; ++tries) {
        QThread::msleep(150);
        const QImage next = picture();
        alike = next == now ? alike + 1 : 0;
        now = next;
    }
    return now != before;
}

// A valid book of one thing, written and closed at `path`.
void writeOtherBook(const std::filesystem::path& path) {
    Tracker fern;
    fern.id = "t-fern";
    fern.title = "Repot the fern";
    fern.category = "home";
    fern.rule.schedule = Schedule::interval(DateDuration::make(0, 6, 0, 0));
    GlobalState state;
    state.trackers.insert_or_assign(
        fern.id,
        Stamped<Tracker>(fern, timeStampText(std::chrono::system_clock::now(), 0), "mac-0000bbbb"));
    BookDatabase book(path);
    book.sync([&](BookDatabase& db) {
        db.loadBook();
        db.storeBook(state);
    });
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

// Another valid book moved over the one a copy has open: the thing added next through the
// window stays unsaved and the banner says why; nothing is written into the book moved in,
// neither then nor as the copy ends, and the next start opens it whole and brings back the
// thing, which the first copy kept aside.
TEST(ProgramLock, ABookMovedOverARunningCopyIsWholeAtTheNextStart) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    ProgramSession session("en");
    const auto book = session.dataFolder() / "book.sqlite";
    writePersonalBook(session, QDate::currentDate());
    auto first = session.launch("first");
    const auto window = waitForProgramWindow(*first, mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << session.errorOutput("first").toStdString();
    ASSERT_GT(coloursOfWindow(*window, "moved-over/started.png"), paintedColours);

    writeOtherBook(session.dataHome() / "other.sqlite");
    const std::string movedIn = readFile(session.dataHome() / "other.sqlite");
    std::filesystem::rename(session.dataHome() / "other.sqlite", book);

    focusWindow(window->id);
    ASSERT_TRUE(pressAndSee(*window, "ctrl+n")) << "the add sheet";
    ASSERT_TRUE(pressAndSee(*window, "shift+c a l l space t h e space p l u m b e r"));
    ASSERT_TRUE(pressAndSee(*window, "Return")) << "the new thing's form";
    ASSERT_TRUE(pressAndSee(*window, "Return")) << "the thing added, the banner shown";
    ASSERT_TRUE(waitForLine(session, "first", "write failed, the book was replaced or moved"))
        << session.errorOutput("first").toStdString();
    screenShot(shotPath("moved-over/banner.png"));
    EXPECT_TRUE(readFile(book) == movedIn) << "written while the copy ran";
    expectCleanEnd(*first, session, "first");
    // Kept aside beside the book moved in, never laid over it by a rescue file.
    const QString ending = session.errorOutput("first");
    EXPECT_TRUE(ending.contains("kept in " + QString::fromStdString(session.dataFolder().string()) +
                                "/book.kept-") &&
                ending.contains(QStringLiteral("for the next start: \u201cCall the plumber\u201d")))
        << ending.toStdString();
    EXPECT_TRUE(readFile(book) == movedIn) << "written as the copy ended";
    EXPECT_FALSE(std::filesystem::exists(book.string() + "-wal"))
        << "the copy's log would go into the book at the next start";

    auto second = session.launch("second");
    ASSERT_TRUE(waitForProgramWindow(*second, mainWindowTitle, startPatience))
        << endOf(*second) << session.errorOutput("second").toStdString();
    expectCleanEnd(*second, session, "second");
    EXPECT_EQ(SQLiteProbe(book).value("PRAGMA integrity_check"), "ok");
    BookDatabase opened(book);
    const auto state = opened.sync([](BookDatabase& db) { return db.loadBook(); });
    // The book moved in, whole, with the thing the first copy kept aside brought back.
    EXPECT_TRUE(state.trackers.contains("t-fern"));
    ASSERT_EQ(state.trackers.size(), 2u);
    EXPECT_TRUE(std::any_of(state.trackers.begin(), state.trackers.end(), [](const auto& entry) {
        return entry.second.value.title == "Call the plumber";
    }));
    EXPECT_TRUE(waitForLine(session, "second", "kept aside by an earlier run brought back"))
        << session.errorOutput("second").toStdString();
    for (const char* name : {"first", "second"})
        EXPECT_TRUE(faultLines(session.errorOutput(name)).isEmpty())
            << session.errorOutput(name).toStdString();
}

} // namespace
} // namespace norvalle::e2e
