// The real program over a person's calendars beside a calendar of hostile files: while
// the calendars are read, the window keeps answering keys, a second launch and SIGTERM,
// and each hostile file is named on one line at most.
#include "tests/e2e/HostileCalendars.hpp"
#include "tests/e2e/PersonalCalendars.hpp"
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenInput.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// How long the window may take to show a key's change. The listing under way runs on
// the store's worker; the bound leaves room for the pictures of a loaded machine.
constexpr auto answerPatience = 3s;

QImage pictureOfWindow(const ShownWindow& window, const QString& name) {
    return screenShot(shotPath(name)).copy(window.frame);
}

// How long the window took to show something other than `before`; none past `patience`.
std::optional<qint64> changeTime(const ShownWindow& window, const QImage& before,
                                 const QString& name, std::chrono::milliseconds patience) {
    QElapsedTimer clock;
    clock.start();
    do {
        if (pictureOfWindow(window, name) != before)
            return clock.elapsed();
        QThread::msleep(50);
    } while (clock.elapsed() < patience.count());
    return std::nullopt;
}

TEST(ProgramCalendars, theWindowAnswersWhileHostileCalendarsAreReadAndEachIsNamedOnceAtMost) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    ProgramSession session("en");
    const QDate today = QDate::currentDate();
    const auto root = session.dataHome() / "calendars";
    writePersonalCalendars(root, today);
    const std::vector<HostileFile> hostile = writeHostileCalendar(root, today);
    auto program = session.launch("program");

    const auto window = waitForProgramWindow(*program, mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << "the program " << endOf(*program) << "\n"
                        << session.errorOutput("program").toStdString();
    EXPECT_GT(coloursOfWindow(*window, "calendars/00-start.png"), paintedColours);
    focusWindow(window->id);
    clickAt(window->frame.topLeft() + QPoint{300, 125});

    // Weeks forward and back: each shows at once, whatever the reader is doing.
    const char* steps[] = {"ctrl+Right", "ctrl+Right", "ctrl+Left", "ctrl+Left", "ctrl+Left"};
    int number = 1;
    for (const char* keys : steps) {
        SCOPED_TRACE(keys);
        const QString name = QStringLiteral("calendars/%1.png").arg(number++, 2, 10, QChar('0'));
        const QImage before = pictureOfWindow(*window, name);
        pressKeys(keys);
        const auto took = changeTime(*window, before, name, answerPatience);
        EXPECT_TRUE(took) << "the window did not show the step within the patience: see "
                          << name.toStdString();
        ASSERT_EQ(program->state(), QProcess::Running)
            << session.errorOutput("program").toStdString();
    }

    // A second launch hands over to the running copy at once.
    QElapsedTimer clock;
    clock.start();
    auto second = session.launch("second");
    ASSERT_TRUE(second->waitForFinished(10'000));
    EXPECT_TRUE(session.errorOutput("second").contains("handed over"))
        << session.errorOutput("second").toStdString();
    EXPECT_LT(clock.elapsed(), 1500) << "the second launch waited for the running copy";

    // SIGTERM ends it within two seconds, with the reader at work or not.
    clock.restart();
    EXPECT_TRUE(ProgramSession::terminate(*program, 2s))
        << "the program " << endOf(*program) << " after SIGTERM";
    RecordProperty("quitMilliseconds", static_cast<int>(clock.elapsed()));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    const QString errors = session.errorOutput("program");
    EXPECT_TRUE(faultLines(errors).isEmpty()) << errors.toStdString();
    for (const HostileFile& file : hostile) {
        const auto lines = errors.split('\n').filter("/hostile/" + file.name + " ");
        EXPECT_LE(lines.size(), 1) << file.name.toStdString() << "\n"
                                   << lines.join('\n').toStdString();
        if (file.saidOnReading) {
            EXPECT_EQ(lines.size(), 1) << file.name.toStdString() << "\n" << errors.toStdString();
        }
    }
}

} // namespace
} // namespace norvalle::e2e
