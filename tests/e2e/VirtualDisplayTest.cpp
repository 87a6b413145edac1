// The virtual screen lives as long as its test: its last client leaving does not reset
// the server, which would drop what the screen holds and turn away a program started
// while the server starts again.

#include "tests/e2e/VirtualDisplay.hpp"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

// Runs xprop on the root window with `arguments`: its output, or nothing when it failed.
QString onRootWindow(const QStringList& arguments) {
    QProcess xprop;
    xprop.start("xprop", QStringList{"-root"} + arguments);
    if (!xprop.waitForFinished(10'000) || xprop.exitCode() != 0) {
        ADD_FAILURE() << "xprop failed: " << xprop.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

TEST(VirtualScreen, keepsWhatItHoldsOnceItsLastClientHasLeft) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    // xprop is the screen's only client: the server is left without one when it ends.
    onRootWindow({"-f", "NORVALLE_MARK", "8s", "-set", "NORVALLE_MARK", "kept"});
    // A server that resets does so as soon as its last client has gone.
    QThread::msleep(500);
    EXPECT_TRUE(onRootWindow({"NORVALLE_MARK"}).contains("\"kept\""))
        << "the server was reset: the root window lost its property";
}

} // namespace
} // namespace norvalle::e2e
