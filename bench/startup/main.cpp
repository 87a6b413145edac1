// The start-up path as whole processes: a generated book of N things (default
// 10,000) is written with the book's own storage, then each of these runs as a
// separate process, in turn, several times:
//   lists — open the book, load the state, build every thing's input and compute
//           the agenda lists;
//   floor — open the file with SQLite alone, select the same lines and decode each
//           as the program does, straight into a record dropped at once, on one
//           thread: the fastest decoding measured (see the decoders below);
//   task  — `task next limit:20` over as many generated pending tasks, when
//           Taskwarrior is on PATH.
// Prints the median wall time and peak memory of each, and their ratios. Then the lists
// child again on 1, 2 and 4 of the machine's processors (its threads unchanged), which
// shows how its wall and processor time trade against each other. Our own
// children end once their work is done, without freeing what they hold. Last, one
// child times each way of decoding the same lines on one thread (LineDecoders.hpp).
//
//   startup_process [things] [runs]
#include "app/storage/BookDatabase.hpp"
#include "app/storage/BookStatements.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/startup/ChildRun.hpp"
#include "bench/startup/LineDecoders.hpp"
#include "bench/startup/ProcessorLimit.hpp"
#include "bench/startup/SampleBook.hpp"
#include "bench/startup/Taskwarrior.hpp"
#include "core/agenda/ListingInputs.hpp"
#include "core/agenda/Lists.hpp"
#include "core/records/ThingIndex.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace norvalle::startup {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The state's things in its order, each input made from the index when asked.
class IndexedThings final : public Engine::ListingInputs {
public:
    IndexedThings(const GlobalState& state, const ThingIndex& index) : index_(index) {
        trackers_.reserve(state.trackers.size());
        for (const auto& [key, record] : state.trackers) {
            trackers_.push_back(&record.value);
        }
    }
    std::size_t size() const override { return trackers_.size(); }
    const Tracker& tracker(std::size_t thing) const override { return *trackers_[thing]; }
    void fill(std::size_t thing, EngineInput& input) const override {
        index_.fillInput(*trackers_[thing], sampleToday(), std::nullopt, input);
    }

private:
    const ThingIndex& index_;
    std::vector<const Tracker*> trackers_;
};

// Child: the start-up path, timed by phase on standard output. The inputs are made
// as the listing comes to each thing, so one phase holds them and the lists.
int runLists(const std::filesystem::path& book) {
    auto start = Clock::now();
    BookDatabase database(book);
    const double open = millisecondsSince(start);
    start = Clock::now();
    const GlobalState state = database.sync([](BookDatabase& db) { return db.loadBook(); });
    const double load = millisecondsSince(start);
    start = Clock::now();
    const ThingIndex index(state);
    const double indexTime = millisecondsSince(start);
    start = Clock::now();
    const IndexedThings things(state, index);
    const Lists lists = Engine::lists(things, sampleToday());
    const double listsTime = millisecondsSince(start);
    std::printf("open %.1f, load %.1f, index %.1f, inputs and lists %.1f ms; %zu things, %zu to "
                "place, %zu coming\n",
                open, load, indexTime, listsTime, things.size(), lists.toPlace.size(),
                lists.coming.all().size());
    // The program keeps what it loaded; freeing it is no part of the start-up path.
    std::fflush(stdout);
    ::_exit(0);
}

// Child: the floor, SQLite and the fastest decoding measured alone over the same
// lines, single-threaded, keeping nothing.
int runFloor(const std::filesystem::path& book) {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(book.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return 1;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, BookStatements::readBookLines, -1, &select, nullptr) != SQLITE_OK) {
        return 1;
    }
    std::size_t lines = 0;
    const auto column = [&](int index) {
        return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(select, index)),
                                static_cast<std::size_t>(sqlite3_column_bytes(select, index)));
    };
    while (sqlite3_step(select) == SQLITE_ROW) {
        decodeStraight(column(0), column(2));
        ++lines;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    std::printf("select and decode %.1f ms; %zu lines\n", millisecondsSince(start), lines);
    std::fflush(stdout);
    ::_exit(0);
}

// Child: each decoder over the same lines, on this thread.
int runDecoders(const std::filesystem::path& book) {
    std::printf("decoders of the book's lines, one thread, median of 5:\n");
    for (const DecoderFigure& figure : raceLineDecoders(book, 5)) {
        std::printf("  %-26s %7.1f ms processor; %zu lines read into records\n",
                    figure.name.c_str(), figure.processorMilliseconds, figure.linesTaken);
    }
    std::fflush(stdout);
    ::_exit(0);
}

struct Figures {
    std::string name;
    std::vector<ChildRun> runs;

    double medianMilliseconds() const { return median(&ChildRun::milliseconds); }
    double medianProcessorMilliseconds() const { return median(&ChildRun::processorMilliseconds); }
    double median(double ChildRun::*figure) const {
        std::vector<double> times;
        for (const ChildRun& run : runs) {
            times.push_back(run.*figure);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
    double peakMegabytes() const {
        long peak = 0;
        for (const ChildRun& run : runs) {
            peak = std::max(peak, run.peakKilobytes);
        }
        return static_cast<double>(peak) / 1024.0;
    }
    void print() const {
        std::printf("%-6s median %8.1f ms (processor %7.1f ms)  peak %7.1f MB  (%zu runs)   %s",
                    name.c_str(), medianMilliseconds(), medianProcessorMilliseconds(),
                    peakMegabytes(), runs.size(), runs.empty() ? "\n" : runs.back().output.c_str());
    }
};

ChildRun checked(ChildRun run, const std::string& what) {
    if (!run.succeeded) {
        std::fprintf(stderr, "startup_process: the %s run failed\n", what.c_str());
        std::exit(1);
    }
    return run;
}

// Child: writes the generated book, so that the driver stays small. A child's peak
// memory counts what its parent held when it forked.
int runWrite(const std::filesystem::path& book, int thingCount) {
    const auto start = Clock::now();
    const GlobalState state = sampleState(thingCount);
    BookDatabase database(book);
    database.sync([&](BookDatabase& db) { db.storeBook(state); });
    std::printf("book: %zu things, %zu occurrences, %zu anchors; written in %.0f ms\n",
                state.trackers.size(), state.occurrences.size(), state.anchors.size(),
                millisecondsSince(start));
    return 0;
}

// The lists child on fewer processors, its rounds interleaved so that a change in the
// machine's load meets every count alike.
void printProcessorSweep(const std::string& self, const std::filesystem::path& book, int runCount,
                         const Figures* peer) {
    std::vector<int> counts;
    for (const int count : {1, 2, 4}) {
        if (count < allowedProcessors()) {
            counts.push_back(count);
        }
    }
    if (counts.empty()) {
        return;
    }
    std::vector<Figures> sweep;
    for (const int count : counts) {
        sweep.push_back({"lists on " + std::to_string(count), {}});
    }
    for (int round = 0; round < runCount; ++round) {
        for (std::size_t index = 0; index < counts.size(); ++index) {
            sweep[index].runs.push_back(checked(
                runChild({self, "--lists-on", std::to_string(counts[index]), book.string()}),
                "lists on fewer processors"));
        }
    }
    std::printf("lists on fewer processors (the same threads, sharing them):\n");
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const Figures& figures = sweep[index];
        std::printf("  %d: median %6.1f ms (processor %6.1f ms)", counts[index],
                    figures.medianMilliseconds(), figures.medianProcessorMilliseconds());
        if (peer != nullptr) {
            std::printf("   task / lists: %.2f; in processor time %.2f",
                        peer->medianMilliseconds() / figures.medianMilliseconds(),
                        peer->medianProcessorMilliseconds() /
                            figures.medianProcessorMilliseconds());
        }
        std::printf("\n");
    }
}

int drive(int thingCount, int runCount) {
    char pattern[] = "/tmp/norvalle-startup-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::filesystem::path book = folder / "book.sqlite";
    const std::string self = ownProgram();
    std::printf(
        "%s",
        checked(runChild({self, "--write", book.string(), std::to_string(thingCount)}), "write")
            .output.c_str());
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    std::printf("book files: %.1f MB\n", static_cast<double>(bytes) / 1e6);

    std::optional<TaskwarriorSetup> task;
    if (const auto program = findTaskwarrior()) {
        task = prepareTaskwarrior(*program, folder, thingCount);
        if (!task) {
            std::printf("task: the import failed; left out\n");
        }
    } else {
        std::printf("task: not on PATH; left out\n");
    }

    Figures lists{"lists", {}};
    Figures floor{"floor", {}};
    Figures peer{"task", {}};
    // One unmeasured round warms the page cache and lets Taskwarrior tidy its files.
    for (int round = -1; round < runCount; ++round) {
        ChildRun floorRun = checked(runChild({self, "--floor", book.string()}), "floor");
        ChildRun listsRun = checked(runChild({self, "--lists", book.string()}), "lists");
        std::optional<ChildRun> taskRun;
        if (task) {
            taskRun = checked(runChild(task->listing, task->environment), "task");
            taskRun->output = "task next limit:20\n";
        }
        if (round < 0) {
            continue;
        }
        floor.runs.push_back(std::move(floorRun));
        lists.runs.push_back(std::move(listsRun));
        if (taskRun) {
            peer.runs.push_back(std::move(*taskRun));
        }
    }
    lists.print();
    floor.print();
    std::printf("lists / floor: %.2f (goal at most 1.5); in processor time %.2f\n",
                lists.medianMilliseconds() / floor.medianMilliseconds(),
                lists.medianProcessorMilliseconds() / floor.medianProcessorMilliseconds());
    if (task) {
        peer.print();
        std::printf("task / lists: %.2f (goal at least 2.5 on a quiet machine); in processor time "
                    "%.2f (goal above 1)\n",
                    peer.medianMilliseconds() / lists.medianMilliseconds(),
                    peer.medianProcessorMilliseconds() / lists.medianProcessorMilliseconds());
    }
    printProcessorSweep(self, book, runCount, task ? &peer : nullptr);
    std::printf("%s",
                checked(runChild({self, "--decoders", book.string()}), "decoders").output.c_str());
    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);
    std::printf("peak memory of lists: %.1f MB (goal under 60 MB for 10,000 things); each "
                "child's figure includes up to the driver's own %.1f MB\n",
                lists.peakMegabytes(), static_cast<double>(own.ru_maxrss) / 1024.0);
    std::printf("machine load (1, 5, 15 min): %s\n", bench::machineLoad().c_str());
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace
} // namespace norvalle::startup

int main(int argc, char** argv) {
    using namespace norvalle::startup;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--lists") {
        return runLists(arguments[1]);
    }
    if (arguments.size() == 3 && arguments[0] == "--lists-on") {
        if (!limitToProcessors(std::atoi(arguments[1].c_str()))) {
            return 1;
        }
        return runLists(arguments[2]);
    }
    if (arguments.size() == 3 && arguments[0] == "--write") {
        return runWrite(arguments[1], std::atoi(arguments[2].c_str()));
    }
    if (arguments.size() == 2 && arguments[0] == "--floor") {
        return runFloor(arguments[1]);
    }
    if (arguments.size() == 2 && arguments[0] == "--decoders") {
        return runDecoders(arguments[1]);
    }
    const int things = arguments.size() > 0 ? std::atoi(arguments[0].c_str()) : 10'000;
    const int runs = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 5;
    if (things <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: startup_process [things] [runs]\n");
        return 2;
    }
    return drive(things, runs);
}
