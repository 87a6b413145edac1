#include "app/shell/program/Program.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/shell/AppLanguage.hpp"
#include "app/shell/EndingCopyMark.hpp"
#include "app/shell/InstanceServer.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/shell/QuitController.hpp"
#include "app/shell/QuitSignals.hpp"
#include "app/shell/Relaunch.hpp"
#include "app/shell/WaitingLinks.hpp"
#include "app/shell/program/BooksDiskWait.hpp"
#include "app/shell/program/CalendarRoots.hpp"
#include "app/shell/program/ProgramFolders.hpp"
#include "app/shell/program/ProgramServices.hpp"
#include "app/shell/program/ProgramWindow.hpp"
#include "app/shell/program/QuitRequests.hpp"
#include "app/shell/program/SecondLaunch.hpp"
#include "app/shell/program/StartupChecks.hpp"
#include "app/storage/BookLock.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "app/storage/DataFolder.hpp"
#include "app/storage/DeviceIdentity.hpp"
#include "app/storage/JSONFileDefaults.hpp"
#include "app/storage/LaunchArgumentDefaults.hpp"
#include "app/storage/StartedBookLoad.hpp"
#include "core/base/Diagnostics.hpp"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace norvalle {
namespace {

// The "-key value" pairs of the command line, laid over the stored defaults for this run.
std::map<std::string, std::string> launchArguments(const QStringList& arguments) {
    std::vector<std::string> texts;
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    return launchArgumentDefaults(texts);
}

// The user quit without waiting for a disk that does not answer. The book's worker or
// the defaults' writer is held in a system call there, and the destructors would wait for
// them (the book's queue runs what it holds, the defaults write what waits): the process
// ends at once, without them, once what it printed is out. What those disks had not
// taken is lost, as the user was told; their files stay as SQLite and the checked write
// leave them when a write stops midway. Until the disk answers, the held thread keeps the
// process, its open files and its display connection: the windows go from the screen and
// the socket is let go first, so that a later launch does not wait on a copy that cannot
// answer. The book's lock stays held meanwhile, since the held write may still land.
// A launch meanwhile finds the copy's mark, which touches no file, and says it waits for
// this copy to end.
[[noreturn]] void leaveWithoutWaiting(InstanceServer& server,
                                      const std::filesystem::path& dataFolder) {
    EndingCopyMark::raise(dataFolder);
    server.close();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        window->hide();
    QCoreApplication::processEvents();
    std::fflush(nullptr);
    std::_Exit(0);
}

// The program's life while it holds the book: returns the event loop's status once the
// quit has ended, after everything that uses the book is gone; 1 when a built-in
// resource is broken.
int runWithBook(QApplication& application, const std::filesystem::path& dataFolder,
                InstanceServer& server, QuitController& quit, Relaunch& relaunch) {
    const QStringList arguments = QCoreApplication::arguments();
    // Written on the defaults' own thread, so that no change waits for the disk; the
    // destructor, last of all here, writes what is still waiting.
    JSONFileDefaults defaults(JSONFileDefaults::standardFile(), launchArguments(arguments),
                              JSONFileDefaults::Writes::inTheBackground);
    const auto lockBook = [dataFolder] { return lockBeforeOpeningBook(dataFolder); };
    // The book is read on its own thread while the rest of the program is made.
    auto bookLoad =
        StartedBookLoad::start(defaults, dataFolder, DeviceIdentity::machineIdPath, lockBook);
    const auto folders = ProgramFolders::find(QCoreApplication::applicationDirPath().toStdString());
    registerFonts(folders.resources);
    const auto environment = AppLanguage::Environment::ofProcess();
    const auto bundle = AppLanguage::bundleLanguages(folders.translations);
    const std::string language = AppLanguage::launchLanguageCode(bundle, defaults, environment);
    const LocaleTexts texts(folders.translations,
                            DisplayLocale::withRegionFromEnvironment(language));
    const auto checks = StartupChecks::load(folders.resources, language);
    if (!checks)
        return 1;
    std::optional<ProgramServices> services;
    try {
        services.emplace(defaults, *checks, language, texts.phrases(), dataFolder);
    } catch (const std::system_error& error) {
        Diagnostics::report("Startup", error.what());
        return 1;
    }
    AppModel model(AppModelServices{defaults, dataFolder, DeviceIdentity::machineIdPath,
                                    *services->clock, services->activity, texts, services->sync,
                                    services->zone, services->calendar,
                                    BookingEvents::Timing{checks->slotRules.defaultStart,
                                                          checks->slotRules.durationMinutes},
                                    checks->slotRules, checks->content, &services->notifications,
                                    &services->timeNotices, folders.resources / "demo.json",
                                    checks->sync.backupOffer,
                                    /*waitsForFirstFrame=*/true, lockBook},
                   std::move(bookLoad));

    ProgramWindow window({model,
                          *services->clock,
                          texts,
                          *checks,
                          folders.resources,
                          services->calendar,
                          defaults,
                          {bundle, environment, language, [&relaunch] { relaunch.request(); }}});
    // The window is made while the book is still read. Its views refresh with the book
    // before it shows, so that it is never on the screen without its content.
    model.takeStartedLoad();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QuitSignals quitSignals;
    routeQuitRequests(quit, window, quitSignals, application);
    QObject::connect(&quit, &QuitController::leftWithoutWaiting, &application,
                     [&server, dataFolder] { leaveWithoutWaiting(server, dataFolder); });
    quit.setDefaults(defaults, JSONFileDefaults::standardFile().parent_path());
    // A laptop's screen may be smaller than the window's first size.
    MainWindow& main = window.window();
    main.keepInside(main.screen()->availableGeometry());
    window.show();
    quit.setBook({[&model] { return model.isBookUnavailable(); },
                  [&model]() -> const GlobalState& { return model.state(); }, &model.stateStore(),
                  [&model](const LineKeys& keys) { return model.unwrittenNamesOf(keys); }});
    quit.setBookFolderWrites(
        {[&services] { return services->reminders->handedWrites(); },
         [&services](std::uint64_t ticket) { return services->reminders->hasWritten(ticket); }});
    quit.setAskUnwritten([&window](const QuitController::Unwritten& unwritten,
                                   std::function<void(QuitController::Answer)> answer) {
        window.askAboutUnsavedChanges(unwritten, std::move(answer));
    });
    quit.setLastPush(
        [&model](std::function<void()> done) { return model.cloud().pushAtQuit(std::move(done)); });
    quit.setSettlePasses([&model](std::function<void()> done) {
        return model.settleCalendarPassesAtQuit(std::move(done));
    });
    quit.setCalendars({[&model] { return model.waitingCalendarWrites(); },
                       [&model] { model.resumeCalendarPasses(); },
                       [&defaults, dataFolder] {
                           const std::vector<QString> roots = calendarRoots(defaults, dataFolder);
                           return roots.empty()
                                      ? std::filesystem::path()
                                      : std::filesystem::path(roots.front().toStdString());
                       }});
    quit.setAskCalendarWrites(
        [&window](const WaitingCalendarWrites& waiting,
                  std::function<void(QuitController::CalendarAnswer)> answer) {
            window.askAboutCalendarWrites(waiting, std::move(answer));
        });
    quit.setTellWaits([&window](const QuitController::DiskWaits& waits,
                                std::function<void(QuitController::WaitAnswer)> answer) {
        window.tellQuitWaits(waits, std::move(answer));
    });

    // Listening once the window exists, so that a handed-over launch always has one to
    // bring forward.
    WaitingLinks links(model);
    QObject::connect(&server, &InstanceServer::messageReceived, &window,
                     [&](const InstanceMessage& message) {
                         window.bringToFront(message.activationToken);
                         links.open(message.arguments);
                     });
    server.listen();
    // A copy started beside this one while the book was closed may have taken the
    // socket's path, and removed it on quitting: once this copy holds the book, later
    // launches must find it.
    QObject::connect(&model, &AppModel::isBookUnavailableChanged, &server, [&] {
        if (!model.isBookUnavailable())
            server.listenAgainIfTaken();
    });
    links.open(arguments.mid(1));
    return application.exec();
}

} // namespace

int runProgram(QApplication& application) {
    const QStringList arguments = QCoreApplication::arguments();
    const auto dataFolder = dataFolderURL();
    // Every look at the data folder before the lock waits for its disk: off this thread.
    QString socket;
    std::optional<int> endStatus;
    whileTheBooksDiskAnswers(dataFolder, [&] {
        socket = instanceSocketName(dataFolder);
        endStatus = takeBookOrHandOver(dataFolder, socket, arguments.mid(1));
    });
    if (endStatus)
        std::exit(*endStatus);
    application.setQuitOnLastWindowClosed(false);

    InstanceServer server(socket);
    QuitController quit([] { return std::chrono::system_clock::now(); });
    Relaunch relaunch(server, quit);
    const int status = runWithBook(application, dataFolder, server, quit, relaunch);
    server.close();
    return relaunch.finishThisProgram(releaseBookLock) ? status : 1;
}

} // namespace norvalle
