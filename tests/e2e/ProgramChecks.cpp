/*
 * Judges a launched copy from outside: by the pixels of its window, its process state, its lock
 * and the text it left on standard error. A test first waits for the window, then passes the frame
 * it got to the colour count, and ends the copy before its exit status is read. The functions keep
 * no state between calls; the waits poll against a clock of their own.
 */
#include "tests/e2e/ProgramChecks.hpp"

#include "app/storage/BookLock.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// What glibc's heap checks, the sanitizers and the C++ runtime print as they stop a
// program, or as they find undefined behaviour and let it go on.
const char* const faultMarks[] = {"free(): ",
                                  "double free",
                                  "malloc(): ",
                                  "corrupted size",
                                  "corrupted double-linked",
                                  "munmap_chunk",
                                  "AddressSanitizer",
                                  "LeakSanitizer",
                                  "runtime error:",
                                  "terminate called",
                                  "Assertion `",
                                  "ASSERT: "};

} // namespace

QString shotPath(const QString& name) {
    return QStringLiteral(NORVALLE_SHOT_DIR "/") + name;
}

int coloursOfWindow(const ShownWindow& window, const QString& name) {
    QElapsedTimer clock;
    clock.start();
    int colours = 0;
    do {
        colours = distinctColours(screenShot(shotPath(name)), window.frame);
        // Seventeen colours end the wait, sixteen do not; at the time limit the last count is
        // returned, so the caller must compare it again.
        if (colours > paintedColours)
            break;
        QThread::msleep(200);
    } while (clock.elapsed() < std::chrono::milliseconds(10s).count());
    return colours;
}

std::optional<ShownWindow> waitForProgramWindow(const QProcess& program, const QString& title,
                                                std::chrono::milliseconds patience) {
    QElapsedTimer clock;
    clock.start();
    // Short slices let a program that has ended stop the wait early, instead of using up the whole
    // patience.
    while (program.state() == QProcess::Running && clock.elapsed() < patience.count()) {
        if (auto window = waitForWindow(title, 500ms))
            return window;
    }
    return std::nullopt;
}

std::string endOf(const QProcess& program) {
    if (program.state() != QProcess::NotRunning)
        return "still running";
    if (program.exitStatus() == QProcess::CrashExit)
        return "ended by a signal";
    return "ended with status " + std::to_string(program.exitCode());
}

bool lockIsFree(const ProgramSession& session) {
    // Tries to take the lock without waiting; an outcome other than locked counts as not free.
    return BookLock::take(session.dataFolder(), 0ms).outcome() == BookLock::Outcome::locked;
}

void expectCleanEnd(QProcess& program, const ProgramSession& session, const QString& name) {
    // A failed ASSERT leaves only this function: the exit checks are skipped, but the caller runs
    // on.
    ASSERT_TRUE(ProgramSession::terminate(program, quitPatience))
        << "no end after SIGTERM\n"
        << session.errorOutput(name).toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit)
        << session.errorOutput(name).toStdString();
    EXPECT_EQ(program.exitCode(), 0) << session.errorOutput(name).toStdString();
}

QStringList faultLines(const QString& errors) {
    QStringList found;
    for (const QString& line : errors.split('\n')) {
        for (const char* mark : faultMarks) {
            if (line.contains(QLatin1String(mark))) {
                found.push_back(line);
                // One match is enough: "free(): double free detected" holds two marks but is
                // listed once.
                break;
            }
        }
    }
    return found;
}

} // namespace norvalle::e2e
