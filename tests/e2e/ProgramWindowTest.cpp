// The real program on a virtual X screen, in French and in English: its window,
// pictured; a second launch handing its link to the running copy; quitting on SIGTERM.
#include "app/storage/BookLock.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

using namespace std::chrono_literals;

// Generous: a debug build on a loaded machine.
constexpr auto startPatience = 30s;
constexpr auto quitPatience = 15s;
const QString windowTitle = "Norvalle";

// Enough colours for text and symbols; an unpainted window shows the screen's
// two-colour background or one fill.
constexpr int paintedColours = 16;

QString shotPath(const QString& name) {
    return QStringLiteral(NORVALLE_SHOT_DIR "/") + name;
}

// Takes pictures until the window's area shows a painted view, or the patience ends;
// the last picture stays in the shots folder.
int coloursOfWindow(const ShownWindow& window, const QString& name) {
    QElapsedTimer clock;
    clock.start();
    int colours = 0;
    do {
        colours = distinctColours(screenShot(shotPath(name)), window.frame);
        if (colours > paintedColours)
            break;
        QThread::msleep(200);
    } while (clock.elapsed() < std::chrono::milliseconds(10s).count());
    return colours;
}

bool lockIsFree(const ProgramSession& session) {
    return BookLock::take(session.dataFolder(), 0ms).outcome() == BookLock::Outcome::locked;
}

void expectCleanEnd(QProcess& program, const ProgramSession& session, const QString& name) {
    ASSERT_TRUE(ProgramSession::terminate(program, quitPatience))
        << "no end after SIGTERM\n"
        << session.errorOutput(name).toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit)
        << session.errorOutput(name).toStdString();
    EXPECT_EQ(program.exitCode(), 0) << session.errorOutput(name).toStdString();
}

// Each run has the desktop in one language; the settings window's title shows that the
// program took it.
struct Language {
    const char* code;
    const char* settingsTitle;
};

const Language languages[] = {{"fr", "R\u00e9glages"}, {"en", "Settings"}};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

std::string languageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param.code;
}

class ProgramWindow : public ::testing::TestWithParam<Language> {};

TEST_P(ProgramWindow, showsAPaintedWindowAndEndsWithStatusZeroOnSigterm) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    const QString language = GetParam().code;
    ProgramSession session(language);
    auto program = session.launch("program");

    const auto window = waitForWindow(windowTitle, startPatience);
    ASSERT_TRUE(window) << "no window titled " << windowTitle.toStdString() << "\n"
                        << session.errorOutput("program").toStdString();
    EXPECT_EQ(window->frame.size(), QSize(1180, 800));
    EXPECT_GT(coloursOfWindow(*window, "window-" + language + ".png"), paintedColours)
        << "the window stays blank";

    expectCleanEnd(*program, session, "program");
    EXPECT_TRUE(lockIsFree(session)) << "the book's lock is still held";
}

TEST_P(ProgramWindow, aSecondLaunchHandsItsLinkToTheRunningCopyAndExitsAtOnce) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    const QString language = GetParam().code;
    ProgramSession session(language);
    auto first = session.launch("first");
    ASSERT_TRUE(waitForWindow(windowTitle, startPatience))
        << session.errorOutput("first").toStdString();

    // A sign-in link carries a credential: the running copy must take it, never print it.
    const QString code = "K7MP3XQR";
    const QString shownCode = "K7MP-3XQR";
    QElapsedTimer clock;
    clock.start();
    auto second = session.launch("second", {"norvalle://signin?code=" + code});
    ASSERT_TRUE(second->waitForFinished(10'000));
    const auto handOverTime = clock.elapsed();
    const QString secondErrors = session.errorOutput("second");
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit) << secondErrors.toStdString();
    EXPECT_EQ(second->exitCode(), 0) << secondErrors.toStdString();
    EXPECT_TRUE(secondErrors.contains("handed over")) << secondErrors.toStdString();
    // The running copy answers at once: the lock's 2 s wait must not happen. The bound
    // leaves room for a loaded machine.
    EXPECT_LT(handOverTime, 1500) << "the second launch waited for the lock";
    EXPECT_EQ(first->state(), QProcess::Running) << "the running copy ended";
    RecordProperty("handOverMilliseconds", static_cast<int>(handOverTime));
    // The running copy opened the link: its settings come up.
    const auto settings = waitForWindow(QString::fromUtf8(GetParam().settingsTitle), 10s);
    EXPECT_TRUE(settings) << session.errorOutput("first").toStdString();
    if (settings)
        coloursOfWindow(*settings, "link-opened-" + language + ".png");

    expectCleanEnd(*first, session, "first");
    for (const QString& output : {session.errorOutput("first"), secondErrors}) {
        EXPECT_FALSE(output.contains(code) || output.contains(shownCode)) << output.toStdString();
    }
    EXPECT_TRUE(lockIsFree(session)) << "the book's lock is still held";

    // With the first copy gone, a new launch opens its own window.
    auto third = session.launch("third");
    EXPECT_TRUE(waitForWindow(windowTitle, startPatience))
        << session.errorOutput("third").toStdString();
    expectCleanEnd(*third, session, "third");
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramWindow, ::testing::ValuesIn(languages), languageName);

} // namespace
} // namespace norvalle::e2e
