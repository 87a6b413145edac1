/*
 * Checks when QtAppActivity calls the waits registered with whenNextActive(): once, on a change
 * from inactive to active. One test gets there with a real window taking the focus, the others by
 * sending state notices themselves. All share a single application whose state carries over from
 * test to test, so each begins by setting the state it needs or by skipping.
 */
#include "app/platform/QtAppActivity.hpp"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// The test program's one offscreen application, never destroyed: at exit Qt's thread
// storage is gone before static objects are. Offscreen, it starts inactive and
// becomes active for good when a window first takes the focus.
QGuiApplication& application() {
    // Qt keeps a reference to argc and uses argv for as long as the application lives, so these
    // are static too.
    static int argc = 1;
    static char name[] = "test_app_platform";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform has to be in the environment before this constructor reads it. Setting it with
    // 0 leaves a value from outside in place.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Runs the event loop in turns of up to 20 ms until the condition holds, and gives up after 5
// seconds so that a missing event fails the test instead of hanging it.
bool waitUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A notice of the application state as the desktop would send it; offscreen the
// application never goes back to inactive by itself.
void notice(Qt::ApplicationState state) {
    // Emitting the signal reaches its listeners but leaves QGuiApplication::applicationState() as
    // it was.
    emit application().applicationStateChanged(state);
}

TEST(QtAppActivity, AWindowTakingTheFocusActivatesTheApplicationAndCallsTheWaits) {
    application();
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        GTEST_SKIP() << "an earlier test of this process activated the application";
    QtAppActivity activity;
    EXPECT_FALSE(activity.isActive());
    int calls = 0;
    activity.whenNextActive([&] { ++calls; });
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    QWindow window;
    window.show();
    window.requestActivate();
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_TRUE(activity.isActive());
    EXPECT_EQ(calls, 1);
}

TEST(QtAppActivity, AWaitIsCalledOnceAtTheNextActivationNeverAtOnce) {
    application();
    QtAppActivity activity;
    // Makes the activity active whatever the tests before left behind. The second such notice
    // below changes nothing, so it must not count as an activation.
    notice(Qt::ApplicationActive);
    int calls = 0;
    activity.whenNextActive([&] { ++calls; });
    QCoreApplication::processEvents();
    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, 0) << "already active: it waits for the next activation";

    notice(Qt::ApplicationInactive);
    notice(Qt::ApplicationHidden);
    EXPECT_EQ(calls, 0);
    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, 1);
    notice(Qt::ApplicationInactive);
    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, 1) << "called once";
}

TEST(QtAppActivity, ACancelledWaitIsNotCalledAndAWaitBegunByAListenerWaitsForTheNext) {
    application();
    QtAppActivity activity;
    notice(Qt::ApplicationInactive);
    std::vector<std::string> calls;
    AppActivity::WaitId second = 0;
    // The lambda holds "second" by reference: it is 0 now, but has its real id by the time the
    // wait runs. Cancelling it there must work although the same activation is already calling
    // waits, and the wait added there must not join that round.
    activity.whenNextActive([&] {
        calls.push_back("first");
        activity.cancelWait(second);
        activity.whenNextActive([&] { calls.push_back("again"); });
    });
    second = activity.whenNextActive([&] { calls.push_back("second"); });
    const AppActivity::WaitId third = activity.whenNextActive([&] { calls.push_back("third"); });
    activity.cancelWait(third);

    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    notice(Qt::ApplicationInactive);
    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "again"}));
}

TEST(QtAppActivity, ADestroyedActivityHearsNoMoreNotices) {
    application();
    int calls = 0;
    {
        // The counter lives outside this block, so a call arriving after the activity is gone
        // would still be seen.
        QtAppActivity activity;
        notice(Qt::ApplicationInactive);
        activity.whenNextActive([&] { ++calls; });
    }
    notice(Qt::ApplicationActive);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace norvalle
