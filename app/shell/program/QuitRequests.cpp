#include "app/shell/program/QuitRequests.hpp"

#include "app/shell/QuitController.hpp"
#include "app/shell/QuitSignals.hpp"
#include "app/shell/program/ProgramWindow.hpp"

#include <QGuiApplication>
#include <QSessionManager>

namespace norvalle {

void routeQuitRequests(QuitController& quit, ProgramWindow& window, QuitSignals& quitSignals,
                       QGuiApplication& application) {
    QObject::connect(&window, &ProgramWindow::quitRequested, &quit,
                     [&quit] { quit.requestQuit(); });
    routeQuitSignals(quit, quitSignals);
    // The book is written while the session manager waits for this handler, without
    // waiting for the calendar passes; only while the window, and so the model, exists.
    // The session ends whatever the answer.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window, [&quit] {
        quit.requestQuit(QuitController::Asker::nobody, QuitController::Timing::atOnce);
    });
    // Queued: a quit that ends at once must still reach the running event loop.
    QObject::connect(
        &quit, &QuitController::finished, &application, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

void routeQuitSignals(QuitController& quit, QuitSignals& quitSignals) {
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &quit,
                     [&quit] { quit.requestQuit(QuitController::Asker::nobody); });
}

} // namespace norvalle
