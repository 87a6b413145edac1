/*
 * Runs xdotool once per request and waits for it to end before returning; a run that fails marks
 * the current test as failed but lets it go on.
 */
#include "tests/e2e/ScreenInput.hpp"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

void runXdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(NORVALLE_XDOTOOL), arguments);
    const bool ran = tool.waitForFinished(10'000);
    EXPECT_TRUE(ran && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << "xdotool " << arguments.join(' ').toStdString()
        << " failed: " << tool.readAllStandardError().toStdString();
}

} // namespace

void pressKeys(const QString& keys) {
    runXdotool(QStringList{"key", "--clearmodifiers"} + keys.split(' '));
}

void focusWindow(const QString& windowId) {
    runXdotool({"windowfocus", "--sync", windowId});
}

void clickAt(QPoint point) {
    // --sync holds the click back until the pointer has moved, so it lands on the point.
    runXdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()),
                "click", "1"});
}

} // namespace norvalle::e2e
