// The real program over a person's calendars and book, walked as a person walks it: weeks
// back and forth, every agenda mode, every screen of the sidebar and every settings tab,
// by keys and clicks on the virtual X screen. After each step the program still runs,
// its window shows the step's change, and nothing on its standard error tells of a
// broken heap or undefined behaviour; at the end it quits on Ctrl+Q with status 0.
#include "tests/e2e/PersonalBook.hpp"
#include "tests/e2e/PersonalCalendars.hpp"
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenInput.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// The walk is in French, the program's first language.
const QString settingsTitle = programWindowTitle(QStringLiteral("R\u00e9glages"));

// Where a person clicks, from the top left of the window, in the layout of the main
// window at its first size (1180 x 800) and of the settings window.
constexpr QPoint agendaTitle{300, 125};
constexpr QPoint dayButton{248, 83};
constexpr QPoint yearButton{410, 83};
constexpr QPoint sidebarRow(int row) {
    return {60, 76 + 20 * row};
}
// The settings tabs in their order, six of one width side by side.
constexpr QPoint settingsTab(int tab) {
    return {43 + 86 * tab, 20};
}

// How long a step may take to show on the screen, and how long the view may take to
// settle after it (springs, a lane that folds).
constexpr auto showPatience = 30s;
constexpr int settledPictures = 2;
constexpr int settlingTries = 8;

enum class Target { mainWindow, settingsWindow };

// One step of the walk: what the person does, and which window must show it. A step
// whose window is not shown yet must show it (the settings window opening).
struct Step {
    const char* name;
    std::function<void(const ShownWindow& main, const ShownWindow* settings)> act;
    Target shows;
};

auto keys(const char* chord) {
    return [chord](const ShownWindow&, const ShownWindow*) { pressKeys(chord); };
}

auto clickInMain(QPoint at) {
    return
        [at](const ShownWindow& main, const ShownWindow*) { clickAt(main.frame.topLeft() + at); };
}

auto clickInSettings(QPoint at) {
    return [at](const ShownWindow&, const ShownWindow* settings) {
        ASSERT_TRUE(settings);
        clickAt(settings->frame.topLeft() + at);
    };
}

const Step walk[] = {
    {"next-week", keys("ctrl+Right"), Target::mainWindow},
    {"week-after-next", keys("ctrl+Right"), Target::mainWindow},
    {"last-week", keys("ctrl+Left ctrl+Left ctrl+Left"), Target::mainWindow},
    {"two-weeks-ago", keys("ctrl+Left"), Target::mainWindow},
    {"this-week-again", keys("ctrl+t"), Target::mainWindow},
    {"day", clickInMain(dayButton), Target::mainWindow},
    {"next-day", keys("ctrl+Right"), Target::mainWindow},
    {"month", keys("ctrl+3"), Target::mainWindow},
    {"next-month", keys("ctrl+Right"), Target::mainWindow},
    {"this-month-again", keys("ctrl+Left"), Target::mainWindow},
    {"year", clickInMain(yearButton), Target::mainWindow},
    {"next-year", keys("ctrl+Right"), Target::mainWindow},
    {"week-of-next-year", keys("ctrl+2"), Target::mainWindow},
    {"week-of-today", keys("ctrl+t"), Target::mainWindow},
    {"to-do", clickInMain(sidebarRow(1)), Target::mainWindow},
    {"contacts", clickInMain(sidebarRow(2)), Target::mainWindow},
    {"news", clickInMain(sidebarRow(3)), Target::mainWindow},
    {"agenda", clickInMain(sidebarRow(0)), Target::mainWindow},
    // The settings open on their agenda tab.
    {"settings", keys("ctrl+comma"), Target::settingsWindow},
    {"settings-general", clickInSettings(settingsTab(0)), Target::settingsWindow},
    {"settings-agenda", clickInSettings(settingsTab(1)), Target::settingsWindow},
    {"settings-calendars", clickInSettings(settingsTab(2)), Target::settingsWindow},
    {"settings-reminders", clickInSettings(settingsTab(3)), Target::settingsWindow},
    {"settings-profile", clickInSettings(settingsTab(4)), Target::settingsWindow},
    {"settings-backup", clickInSettings(settingsTab(5)), Target::settingsWindow},
};

std::optional<ShownWindow> shownWindow(const QString& title) {
    for (const ShownWindow& window : shownWindows()) {
        if (window.title == title)
            return window;
    }
    return std::nullopt;
}

// A picture of the window titled `title` as the screen shows it now (empty while the
// window is not shown), saved as the shot `name`.
QImage pictureOf(const QString& title, const QString& name) {
    const auto window = shownWindow(title);
    if (!window)
        return {};
    return screenShot(shotPath(name)).copy(window->frame);
}

// Waits until the window shows something other than `before`, then until the view
// settles; the last picture, or an empty one when nothing changed within the patience.
QImage changedPicture(const QString& title, const QImage& before, const QString& name) {
    QElapsedTimer clock;
    clock.start();
    QImage now;
    do {
        now = pictureOf(title, name);
        if (!now.isNull() && now != before)
            break;
        QThread::msleep(150);
    } while (clock.elapsed() < std::chrono::milliseconds(showPatience).count());
    if (now.isNull() || now == before)
        return {};
    int alike = 0;
    for (int tries = 0; tries < settlingTries && alike < settledPictures; ++tries) {
        QThread::msleep(150);
        const QImage next = pictureOf(title, name);
        alike = next == now ? alike + 1 : 0;
        now = next;
    }
    return now;
}

class ProgramWalk : public ::testing::Test {
protected:
    void expectRunningAndSound(QProcess& program, const char* after) {
        const QString errors = session_->errorOutput("program");
        ASSERT_EQ(program.state(), QProcess::Running)
            << "after \"" << after << "\" the program " << endOf(program) << "\n"
            << errors.toStdString();
        const QStringList faults = faultLines(errors);
        EXPECT_TRUE(faults.isEmpty()) << "after \"" << after << "\":\n"
                                      << faults.join('\n').toStdString();
    }

    // Keeps the program's standard error beside the pictures, to be read with them.
    void TearDown() override {
        if (!session_)
            return;
        QDir().mkpath(shotPath("walk"));
        QFile kept(shotPath("walk/program.err"));
        if (kept.open(QIODevice::WriteOnly))
            kept.write(session_->errorOutput("program").toUtf8());
    }

    std::optional<ProgramSession> session_;
};

TEST_F(ProgramWalk, walksEveryScreenOverAPersonsDataAndQuitsWithStatusZero) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    session_.emplace("fr");
    const QDate today = QDate::currentDate();
    writePersonalCalendars(session_->dataHome() / "calendars", today);
    writePersonalBook(*session_, today);
    ASSERT_FALSE(HasFatalFailure());
    auto program = session_->launch("program");

    const auto window = waitForProgramWindow(*program, mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << "no window titled " << mainWindowTitle.toStdString() << "; the program "
                        << endOf(*program) << "\n"
                        << session_->errorOutput("program").toStdString();
    EXPECT_GT(coloursOfWindow(*window, "walk/00-this-week.png"), paintedColours)
        << "the window stays blank";
    ASSERT_NO_FATAL_FAILURE(expectRunningAndSound(*program, "the start"));
    // The keys of the agenda reach it once it has the focus, as after a person's click.
    focusWindow(window->id);
    clickAt(window->frame.topLeft() + agendaTitle);

    QImage mainBefore = pictureOf(mainWindowTitle, "walk/00-this-week.png");
    QImage settingsBefore;
    int number = 1;
    for (const Step& step : walk) {
        SCOPED_TRACE(step.name);
        const QString name = QStringLiteral("walk/%1-%2.png")
                                 .arg(number++, 2, 10, QChar('0'))
                                 .arg(QString::fromUtf8(step.name));
        const auto settings = shownWindow(settingsTitle);
        step.act(*window, settings ? &*settings : nullptr);
        const bool inSettings = step.shows == Target::settingsWindow;
        const QImage shown = changedPicture(inSettings ? settingsTitle : mainWindowTitle,
                                            inSettings ? settingsBefore : mainBefore, name);
        ASSERT_NO_FATAL_FAILURE(expectRunningAndSound(*program, step.name));
        EXPECT_FALSE(shown.isNull()) << "the step did not show: see " << name.toStdString();
        if (shown.isNull())
            continue;
        EXPECT_GT(distinctColours(shown, shown.rect()), paintedColours)
            << "the window is blank: see " << name.toStdString();
        (inSettings ? settingsBefore : mainBefore) = shown;
    }

    focusWindow(window->id);
    pressKeys("ctrl+q");
    const bool ended =
        program->waitForFinished(int(std::chrono::milliseconds(quitPatience).count()));
    const QString errors = session_->errorOutput("program");
    if (!ended)
        ProgramSession::terminate(*program, quitPatience);
    ASSERT_TRUE(ended) << "no end after Ctrl+Q\n" << errors.toStdString();
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program->exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(faultLines(errors).isEmpty()) << errors.toStdString();
    EXPECT_TRUE(lockIsFree(*session_)) << "the book's lock is still held";
}

} // namespace
} // namespace norvalle::e2e
