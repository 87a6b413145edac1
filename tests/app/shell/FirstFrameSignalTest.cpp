/*
 * Checks that a window's first frame is announced once: after a paint when the window gets
 * exposed, after a set patience when it never is. Both tests build the signal on a shown window,
 * count its `shown` and run the event loop until the count moves.
 */
#include "app/shell/FirstFrameSignal.hpp"

#include "tests/app/shell/ShellApplication.hpp"

#include <QWidget>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using testing::runUntil;
using testing::shellApplication;

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Told once, after the window painted its first frame.
TEST(FirstFrameSignal, TellsOnceAfterTheFirstPaint) {
    shellApplication();
    CountingWidget window;
    window.resize(200, 100);
    window.show();
    // A patience of a whole minute keeps the timeout from standing in for the paint that this test
    // waits for.
    FirstFrameSignal firstFrame(window, std::chrono::minutes(1));
    int told = 0;
    int paintsWhenTold = -1;
    QObject::connect(&firstFrame, &FirstFrameSignal::shown, [&] {
        ++told;
        paintsWhenTold = window.paints;
    });
    ASSERT_TRUE(runUntil([&] { return told > 0; }));
    EXPECT_GE(paintsWhenTold, 1);
    window.hide();
    window.show();
    // The condition never holds, so the loop runs to its limit and a second signal has time to
    // show itself.
    runUntil([] { return false; }, 100);
    EXPECT_EQ(told, 1);
}

// A window that is never exposed is told after the patience, once.
TEST(FirstFrameSignal, AnUnexposedWindowIsToldAfterThePatience) {
    shellApplication();
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    FirstFrameSignal firstFrame(window, std::chrono::milliseconds(50));
    int told = 0;
    QObject::connect(&firstFrame, &FirstFrameSignal::shown, [&] { ++told; });
    ASSERT_TRUE(runUntil([&] { return told > 0; }));
    runUntil([] { return false; }, 100);
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace norvalle
