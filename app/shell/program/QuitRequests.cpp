#include "app/shell/program/QuitRequests.hpp"

#include "app/shell/QuitController.hpp"
#include "app/shell/QuitSignals.hpp"
#include "app/shell/program/ProgramWindow.hpp"

#include <QGuiApplication>
#include <QSessionManager>

namespace norvalle {

void routeQuitRequests(QuitController& quit, ProgramWindow& window, QuitSignals& quitSignals,
                       QGuiApplication& application) {
    const auto ask = [&quit] { quit.requestQuit(); };
    QObject::connect(&window, &ProgramWindow::quitRequested, &quit, ask);
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &quit, ask);
    // The book is written while the session manager waits for this handler; only while
    // the window, and so the model, exists.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window, ask);
    // Queued: a quit that ends at once must still reach the running event loop.
    QObject::connect(
        &quit, &QuitController::finished, &application, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

} // namespace norvalle
