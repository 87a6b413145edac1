#pragma once

// What every end-to-end test checks of a running copy of the program: that its window
// is painted, that it ends with status 0 and frees the book's lock, and that its
// standard error shows no sign of a broken heap or a sanitizer's report.

#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenWindows.hpp"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>

namespace norvalle::e2e {

using namespace std::chrono_literals;

// Generous: a debug or sanitized build on a loaded machine.
inline constexpr auto startPatience = 60s;
inline constexpr auto quitPatience = 30s;
inline const QString mainWindowTitle = QStringLiteral("Norvalle");

// The title the desktop shows for a window of the program other than the main one: Qt
// follows the window's own title with the program's name.
inline QString programWindowTitle(const QString& title) {
    return title + QStringLiteral(" \u2014 ") + mainWindowTitle;
}

// Enough colours for text and symbols; an unpainted window shows the screen's
// two-colour background or one fill.
inline constexpr int paintedColours = 16;

// Where a picture named `name` is left: the build's shots folder.
QString shotPath(const QString& name);

// Takes pictures until the window's area shows a painted view, or the patience ends;
// the last picture stays in the shots folder. The number of colours it found.
int coloursOfWindow(const ShownWindow& window, const QString& name);

// The first shown window titled `title`, polled until `patience` has passed or the
// program has ended.
std::optional<ShownWindow> waitForProgramWindow(const QProcess& program, const QString& title,
                                                std::chrono::milliseconds patience);

// How the program ended, for a failure's message: "still running" while it runs.
std::string endOf(const QProcess& program);

bool lockIsFree(const ProgramSession& session);

// Ends the copy with SIGTERM and expects status 0.
void expectCleanEnd(QProcess& program, const ProgramSession& session, const QString& name);

// The lines of `errors` that tell of a broken heap, a sanitizer's finding or an abort.
QStringList faultLines(const QString& errors);

} // namespace norvalle::e2e
