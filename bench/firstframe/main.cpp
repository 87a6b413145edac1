// Spawn to first painted frame, as whole processes on an X screen of the benchmark's
// own (Xvfb, started here): the planner beside a bare Qt Widgets window, in the same
// run. The planner runs twice per round: on an empty book, and on a book of N things
// (default 10,000) written beforehand with the book's own storage. Each kind of launch
// has a home and XDG folders of its own; the programs' output goes to a log file
// beside them. After its first frame a program is sent SIGTERM and waited for, off
// the clock. Prints the median of each, its processor time up to the frame, and the
// differences.
//
//   startup_window [runs] [things]
#include "app/storage/BookDatabase.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/firstframe/FirstFrameWatch.hpp"
#include "bench/firstframe/VirtualServer.hpp"
#include "bench/startup/SampleBook.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace norvalle::firstframe {
namespace {

using Clock = std::chrono::steady_clock;
using Environment = std::map<std::string, std::string>;

constexpr auto framePatience = std::chrono::seconds(60);

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A home and XDG folders for one kind of launch, on the benchmark's screen and bus.
Environment freshHome(const std::filesystem::path& folder, const VirtualServer& server) {
    Environment environment{
        {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
        {"DISPLAY", server.display()},
        {"DBUS_SESSION_BUS_ADDRESS", server.busAddress()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"LANG", "fr_FR.UTF-8"},
        {"LANGUAGE", "fr"},
        {"HOME", (folder / "home").string()},
        {"XDG_DATA_HOME", (folder / "data").string()},
        {"XDG_CONFIG_HOME", (folder / "config").string()},
        {"XDG_CACHE_HOME", (folder / "cache").string()},
        {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
    };
    for (const char* name : {"home", "data", "config", "cache", "runtime"})
        std::filesystem::create_directories(folder / name);
    ::chmod((folder / "runtime").c_str(), 0700);
    return environment;
}

struct Launch {
    double mappedMilliseconds = 0;
    double paintedMilliseconds = 0;
    // The processor time of all the program's threads up to its first frame, in
    // clock ticks' steps: on a shared machine it varies less than the wall time.
    double processorMilliseconds = 0;
};

// User and system time of a running process, its ended threads included.
double processorMillisecondsOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis, from the state (field 3) on.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14)
            ticks += std::stod(field);
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Spawns `program` with its output appended to `log`, waits for its first painted
// frame, then ends it.
Launch firstFrame(const std::string& program, const Environment& environment,
                  const std::filesystem::path& log, FirstFrameWatch& watch) {
    // Everything the child needs is built before the clock starts.
    std::vector<std::string> variables;
    for (const auto& [name, value] : environment)
        variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    watch.takeBackground();

    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    Launch launch;
    FirstFrameWatch::Stage stage = FirstFrameWatch::Stage::noWindow;
    while (stage != FirstFrameWatch::Stage::painted) {
        if (Clock::now() - start > framePatience || ::waitpid(child, nullptr, WNOHANG) == child)
            throw std::runtime_error(program + " showed no painted window; its output is in " +
                                     log.string());
        const auto reached = watch.stage(child);
        if (reached != FirstFrameWatch::Stage::noWindow &&
            stage == FirstFrameWatch::Stage::noWindow)
            launch.mappedMilliseconds = millisecondsSince(start);
        stage = reached;
        if (stage != FirstFrameWatch::Stage::painted)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    launch.paintedMilliseconds = millisecondsSince(start);
    launch.processorMilliseconds = processorMillisecondsOf(child);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The planner quits with 0 on SIGTERM and the bare window dies of it: any other end
    // (a crash as it quits) is a fault, not a figure.
    const bool endedWell = WIFEXITED(status) ? WEXITSTATUS(status) == 0
                                             : WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    if (!endedWell)
        throw std::runtime_error(program + " did not end well on SIGTERM (" +
                                 (WIFSIGNALED(status)
                                      ? "signal " + std::to_string(WTERMSIG(status))
                                      : "status " + std::to_string(WEXITSTATUS(status))) +
                                 "); its output is in " + log.string());
    return launch;
}

struct Figures {
    std::string name;
    std::vector<Launch> launches;

    double median(double Launch::*figure) const {
        std::vector<double> values;
        for (const Launch& launch : launches)
            values.push_back(launch.*figure);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double painted() const { return median(&Launch::paintedMilliseconds); }
    void print() const {
        std::printf("%-28s first frame median %7.1f ms   mapped median %7.1f ms   processor "
                    "median %7.1f ms   (%zu runs)\n",
                    name.c_str(), painted(), median(&Launch::mappedMilliseconds),
                    median(&Launch::processorMilliseconds), launches.size());
    }
};

void writeBook(const std::filesystem::path& dataFolder, int thingCount) {
    std::filesystem::create_directories(dataFolder);
    const GlobalState state = startup::sampleState(thingCount);
    BookDatabase database(dataFolder / "book.sqlite");
    database.sync([&](BookDatabase& db) { db.storeBook(state); });
}

int drive(int runCount, int thingCount) {
    const VirtualServer server(NORVALLE_TEST_BUS_CONFIG);
    FirstFrameWatch watch(server.display());
    char pattern[] = "/tmp/norvalle-firstframe-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const Environment bareHome = freshHome(folder / "bare", server);
    const Environment emptyHome = freshHome(folder / "empty", server);
    const Environment bookHome = freshHome(folder / "book", server);
    writeBook(std::filesystem::path(bookHome.at("XDG_DATA_HOME")) / "Norvalle", thingCount);
    std::printf("Xvfb %s started by the benchmark; book of %d things written\n",
                server.display().c_str(), thingCount);

    Figures bare{"bare QWidget window", {}};
    Figures empty{"norvalle, empty book", {}};
    Figures book{"norvalle, " + std::to_string(thingCount) + " things", {}};
    // One unmeasured round warms the page cache and makes the empty book.
    for (int round = -1; round < runCount; ++round) {
        const Launch bareLaunch =
            firstFrame(NORVALLE_BARE_PROGRAM, bareHome, folder / "bare.log", watch);
        const Launch emptyLaunch =
            firstFrame(NORVALLE_PROGRAM, emptyHome, folder / "empty.log", watch);
        const Launch bookLaunch =
            firstFrame(NORVALLE_PROGRAM, bookHome, folder / "book.log", watch);
        if (round < 0)
            continue;
        bare.launches.push_back(bareLaunch);
        empty.launches.push_back(emptyLaunch);
        book.launches.push_back(bookLaunch);
    }
    bare.print();
    empty.print();
    book.print();
    const double bareProcessor = bare.median(&Launch::processorMilliseconds);
    std::printf(
        "norvalle - bare, empty book: %+7.1f ms (goal at most 80 ms); processor %+7.1f ms\n",
        empty.painted() - bare.painted(),
        empty.median(&Launch::processorMilliseconds) - bareProcessor);
    std::printf(
        "norvalle - bare, %d things: %+7.1f ms (goal at most 200 ms); processor %+7.1f ms\n",
        thingCount, book.painted() - bare.painted(),
        book.median(&Launch::processorMilliseconds) - bareProcessor);
    std::printf("machine load (1, 5, 15 min): %s\n", bench::machineLoad().c_str());
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace
} // namespace norvalle::firstframe

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const int things = argc > 2 ? std::atoi(argv[2]) : 10'000;
    if (runs <= 0 || things < 0) {
        std::fprintf(stderr, "usage: startup_window [runs] [things]\n");
        return 2;
    }
    try {
        return norvalle::firstframe::drive(runs, things);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_window: %s\n", error.what());
        return 1;
    }
}
