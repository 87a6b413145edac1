// A trial, not a timing: a booking's calendar copy against a kill at any moment. For each
// delay given, a fresh home is made; a copy of this program books an appointment in it
// through the model, over the real book, a defaults file written in the background as the
// program writes it and a vdir calendar, says "booked" and is killed (SIGKILL) that many
// milliseconds later. A second copy then starts over the same files, as the next start
// would, and runs until its passes are done. The home must then hold exactly one copy of
// the booking when the book holds it, and none when it does not.
//
// Usage: copy_kill_trial <work folder> <config folder> <delay ms>...
// The config folder (where defaults.json is written) may be a slow or failing mount, such
// as a FUSE passthrough whose fsync takes 0.5 s. Prints one line per delay and exits 1 when
// any breaks the rule.

#include "app/model/AppModel.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "app/storage/JSONFileDefaults.hpp"
#include "bench/ModelServices.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace norvalle;

namespace {

const char* const thingId = "t-boiler";

struct Home {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path calendar;
};

Home homeIn(const std::filesystem::path& work, const std::filesystem::path& config, int delay) {
    const std::filesystem::path folder = work / ("delay-" + std::to_string(delay));
    return {folder / "data", config / ("delay-" + std::to_string(delay)),
            folder / "calendars" / "family"};
}

// The model over the home's files, as the program makes it.
struct TrialModel {
    bench::ModelServices services;
    JSONFileDefaults defaults;
    std::shared_ptr<VdirCalendarStore> store;
    std::unique_ptr<CalendarService> calendar;
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model;

    explicit TrialModel(const Home& home)
        : defaults(home.config / "defaults.json", {}, JSONFileDefaults::Writes::inTheBackground) {
        defaults.setString("agenda.main", home.calendar.string());
        store = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(home.calendar.parent_path().string())},
            services.zone, services.clock);
        calendar = std::make_unique<CalendarService>(store, services.zone);
        model = services.makeModel(defaults, *calendar, content, home.data);
        model->takeStartedLoad();
    }

    // Runs the event loop until the book holds every change and the store is quiet, for
    // at most `bound`.
    void settle(std::chrono::milliseconds bound) {
        QElapsedTimer elapsed;
        elapsed.start();
        int quiet = 0;
        while (elapsed.elapsed() < bound.count() && quiet < 50) {
            model->stateStore().database.sync([](BookDatabase&) {});
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const bool still = model->bookHoldsEverySave() && store->listingsUnderWay() == 0 &&
                               !store->noticesWaiting() && !model->isSyncingCopies();
            quiet = still ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds{2});
        }
    }
};

int book(const Home& home) {
    TrialModel trial(home);
    trial.settle(std::chrono::seconds(2));
    trial.model->commit(
        [](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker tracker;
            tracker.id = thingId;
            tracker.title = "Boiler service";
            tracker.category = "home";
            tracker.startDate = CalendarDate::parse("2025-01-01");
            tracker.rule.schedule = Schedule::interval(DateDuration::make(1, 0, 0, 0));
            tracker.rule.mode = Mode::appointment;
            state.trackers.insert_or_assign(thingId, Stamped<Tracker>(tracker, stamp, device));
        });
    const CalendarDate day = trial.model->today().addingDays(3);
    if (!trial.model->applyAction(Action::book(day, "10:00"), thingId))
        return 3;
    std::cout << "booked" << std::endl;
    for (;;)
        trial.settle(std::chrono::seconds(60));
}

// After the restart: the own events the book holds, the copies in the calendar and the
// copies still queued.
int check(const Home& home) {
    TrialModel trial(home);
    trial.settle(std::chrono::seconds(8));
    const std::size_t events = trial.model->state().events.size();
    const auto copies =
        QDir(QString::fromStdString(home.calendar.string())).entryList({"*.ics"}, QDir::Files);
    std::cout << events << ' ' << copies.size() << ' ' << trial.model->pendingCopies().size()
              << std::endl;
    return 0;
}

pid_t spawn(const char* self, const char* mode, const std::string& work, const std::string& config,
            int delay, int& out) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        const std::string delayText = std::to_string(delay);
        ::execl(self, self, mode, work.c_str(), config.c_str(), delayText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    out = pipeEnds[0];
    return pid;
}

std::string readLine(int fd) {
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 5 && (std::string(argv[1]) == "book" || std::string(argv[1]) == "check")) {
        QCoreApplication application(argc, argv);
        const Home home = homeIn(argv[2], argv[3], std::stoi(argv[4]));
        return std::string(argv[1]) == "book" ? book(home) : check(home);
    }
    if (argc < 4) {
        std::cerr << "usage: copy_kill_trial <work folder> <config folder> <delay ms>...\n";
        return 2;
    }
    bool broken = false;
    for (int at = 3; at < argc; ++at) {
        const int delay = std::stoi(argv[at]);
        const Home home = homeIn(argv[1], argv[2], delay);
        std::filesystem::remove_all(home.data.parent_path());
        std::filesystem::remove_all(home.config);
        std::filesystem::create_directories(home.calendar);
        std::filesystem::create_directories(home.config);
        std::ofstream(home.calendar / "displayname") << "Family\n";
        int out = -1;
        const pid_t booking = spawn(argv[0], "book", argv[1], argv[2], delay, out);
        const std::string said = readLine(out);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(booking, SIGKILL);
        ::waitpid(booking, nullptr, 0);
        ::close(out);
        if (said != "booked") {
            std::cout << delay << " ms: the booking did not run (" << said << ")\n";
            broken = true;
            continue;
        }
        const pid_t checking = spawn(argv[0], "check", argv[1], argv[2], delay, out);
        const std::string counts = readLine(out);
        ::waitpid(checking, nullptr, 0);
        ::close(out);
        std::size_t events = 0, copies = 0, queued = 0;
        std::sscanf(counts.c_str(), "%zu %zu %zu", &events, &copies, &queued);
        const bool holds = copies == events && queued == 0 && events <= 1;
        broken = broken || !holds;
        std::cout << delay << " ms: " << events << " booking(s) in the book, " << copies
                  << " copy file(s), " << queued << " still queued" << (holds ? "" : "  <- BROKEN")
                  << std::endl;
    }
    return broken ? 1 : 0;
}
