#pragma once

// Every way of asking the program to end, led to the one quit controller.

class QGuiApplication;

namespace norvalle {

class ProgramWindow;
class QuitController;
class QuitSignals;

// The window's close, Quit in the menu, the book-unavailable alert's quit, SIGTERM and
// SIGINT and the session's end all ask `quit`; once it has finished, the event loop
// returns with status 0.
void routeQuitRequests(QuitController& quit, ProgramWindow& window, QuitSignals& quitSignals,
                       QGuiApplication& application);
// SIGTERM and SIGINT: a quit with no one to ask, which names on standard error what the
// book could not take.
void routeQuitSignals(QuitController& quit, QuitSignals& quitSignals);

} // namespace norvalle
