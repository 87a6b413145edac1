// A stand-in for the program around its relaunch, for the relaunch test: it takes the
// book of a folder or hands itself over to the copy that holds it, listens for other
// launches, and writes "<pid> <language>" to a log, the language being the choice stored
// in the folder's defaults ("fr" without one). When it runs without the book, held by a
// copy it could not reach, it writes "closed: " and what the window says in English.
// When the language is not the wanted one, it stores the wanted one and relaunches at
// once, through the program's own classes. SIGTERM ends it.
// Usage: relaunch_copy <folder> <wanted language> <log file> [link]
//        relaunch_copy <folder> --ending
// The second form stands for a copy that quit without waiting for its disk: it holds the
// book's lock and the ending copy's mark, says "ready" on its output, and ends once its
// input is closed.

#include "app/presentation/Phrases.hpp"
#include "app/shell/AppLanguage.hpp"
#include "app/shell/BookUnavailableView.hpp"
#include "app/shell/EndingCopyMark.hpp"
#include "app/shell/InstanceServer.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/shell/QuitController.hpp"
#include "app/shell/QuitSignals.hpp"
#include "app/shell/Relaunch.hpp"
#include "app/shell/program/SecondLaunch.hpp"
#include "app/storage/BookLock.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "app/storage/JSONFileDefaults.hpp"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

using namespace norvalle;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[2] == "--ending") {
        const std::filesystem::path folder = arguments[1].toStdString();
        const BookLock lock = BookLock::take(folder, std::chrono::milliseconds(0));
        if (lock.outcome() != BookLock::Outcome::locked || !EndingCopyMark::raise(folder))
            return 2;
        std::cout << "ready" << std::endl;
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (arguments.size() != 4 && arguments.size() != 5)
        return 2;
    const std::filesystem::path folder = arguments[1].toStdString();
    const std::string wanted = arguments[2].toStdString();
    if (const auto status =
            takeBookOrHandOver(folder, instanceSocketName(folder), arguments.mid(1)))
        return *status;

    JSONFileDefaults defaults(folder / "defaults.json");
    const std::string language = AppLanguage::languageOverride(defaults).value_or("fr");
    {
        std::ofstream log(arguments[3].toStdString(), std::ios::app);
        log << ::getpid() << ' ' << language << std::endl;
        if (const auto refusal = lockBeforeOpeningBook(folder).refusal) {
            const Phrases english(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
            log << "closed: " << bookUnavailableMessage(english, refusal) << std::endl;
        }
    }

    InstanceServer server(instanceSocketName(folder));
    QuitController quit([] { return std::chrono::system_clock::now(); });
    Relaunch relaunch(server, quit);
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &quit, [&] { quit.requestQuit(); });
    QObject::connect(
        &quit, &QuitController::finished, &application, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    server.listen();
    if (language != wanted) {
        AppLanguage::setLanguageOverride(defaults, wanted);
        QTimer::singleShot(0, &relaunch, [&] { relaunch.request(); });
    }
    const int status = application.exec();
    server.close();
    return relaunch.finishThisProgram(releaseBookLock) ? status : 1;
}
