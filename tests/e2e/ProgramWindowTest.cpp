// The real program on a virtual X screen, in French and in English: its window,
// pictured; a second launch handing its link to the running copy, whose settings window
// comes up transient for the main window; quitting on SIGTERM.
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// Each run has the desktop in one language; the settings window's title shows that the
// program took it.
struct Language {
    const char* code;
    const char* settingsTitle;
};

const Language languages[] = {{"fr", "R\u00e9glages"}, {"en", "Settings"}};

// How long a second launch may take to hand its link over, its own start included. A
// sanitized build starts the program about twice as slowly.
#ifdef NORVALLE_SANITIZED
constexpr qint64 handOverBound = 3000;
#else
constexpr qint64 handOverBound = 1500;
#endif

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

    const auto window = waitForWindow(mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << "no window titled " << mainWindowTitle.toStdString() << "\n"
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
    const auto mainWindow = waitForWindow(mainWindowTitle, startPatience);
    ASSERT_TRUE(mainWindow) << session.errorOutput("first").toStdString();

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
    EXPECT_LT(handOverTime, handOverBound) << "the second launch waited for the lock";
    EXPECT_EQ(first->state(), QProcess::Running) << "the running copy ended";
    RecordProperty("handOverMilliseconds", static_cast<int>(handOverTime));
    // The running copy opened the link: its settings come up.
    const auto settings =
        waitForWindow(programWindowTitle(QString::fromUtf8(GetParam().settingsTitle)), 10s);
    EXPECT_TRUE(settings) << session.errorOutput("first").toStdString();
    if (settings) {
        coloursOfWindow(*settings, "link-opened-" + language + ".png");
        // Transient for the main window, it stays over it when the main window is clicked.
        EXPECT_EQ(transientFor(*settings), windowNumber(*mainWindow));
    }

    expectCleanEnd(*first, session, "first");
    for (const QString& output : {session.errorOutput("first"), secondErrors}) {
        EXPECT_FALSE(output.contains(code) || output.contains(shownCode)) << output.toStdString();
    }
    EXPECT_TRUE(lockIsFree(session)) << "the book's lock is still held";

    // With the first copy gone, a new launch opens its own window.
    auto third = session.launch("third");
    EXPECT_TRUE(waitForWindow(mainWindowTitle, startPatience))
        << session.errorOutput("third").toStdString();
    expectCleanEnd(*third, session, "third");
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramWindow, ::testing::ValuesIn(languages), languageName);

} // namespace
} // namespace norvalle::e2e
