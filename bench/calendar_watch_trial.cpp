// A trial of what the vdir store's watch on its folders costs, as whole runs of a store
// over real folders with the real clock:
//
//   calendar_watch_trial idle <work folder> <event count> <seconds> [<windows>]
//     writes `count` events of synced calendars (SyncedCalendars.hpp) under the work
//     folder unless they are there, makes a store, lists the week at the anchor (and again
//     at each change it tells of, as the agenda does), lets it settle, and then measures
//     the processor time of the whole process (every thread) while it stays idle, in
//     `windows` spans of `seconds` (one by default): the share of one processor each took.
//     Work paced by its own cost (a sweep) may need a few spans to reach its pace.
//
//   calendar_watch_trial start <root>
//     makes a store over a root that may sit on a slow mount (such as a FUSE passthrough
//     that slows every call), runs the event loop until the store has listed what to
//     watch and five seconds more, and measures the window thread: how long the store's
//     making took, the longest time the event loop did not turn (a 5 ms timer's longest
//     gap) and the sum of the gaps above 50 ms.
//
// Each prints one line of figures with the machine's load.

#include "app/clock/SystemClock.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "bench/MachineLoad.hpp"
#include "bench/SyncedCalendars.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <thread>

using namespace norvalle;

namespace {

const DeviceZone parisZone{"Europe/Paris"};

// The user and system time of every thread of the process so far.
std::chrono::microseconds processorTime() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto of = [](const timeval& time) {
        return std::chrono::seconds{time.tv_sec} + std::chrono::microseconds{time.tv_usec};
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

// Runs the event loop for `span`.
void runFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the store has answered what it was asked, and what its
// answers led to.
void untilSettled(const VdirCalendarStore& store) {
    while (store.listingsUnderWay() > 0 || store.noticesWaiting())
        runFor(std::chrono::milliseconds{20});
}

int idle(const std::filesystem::path& work, int count, int seconds, int windows) {
    const auto root = work / ("events-" + std::to_string(count));
    if (!std::filesystem::exists(root / "work"))
        bench::writeSyncedCalendars(root, count);
    SystemClock clock;
    VdirCalendarStore store({QString::fromStdString(root.string())}, parisZone, clock);
    const Instant from{std::chrono::sys_days{bench::syncedCalendarsAnchor}};
    bool listed = false;
    auto listWeek = [&] {
        store.listEvents(from, from + std::chrono::days{7},
                         [&](StoreListing listing) { listed = listed || listing.complete; });
    };
    // As the agenda does: the week shown is listed again at each change told.
    store.setChangeHandler(listWeek);
    listWeek();
    untilSettled(store);
    // What the first listing and the first watches leave behind settles first.
    runFor(std::chrono::seconds{5});
    for (int window = 1; window <= windows; ++window) {
        const auto before = processorTime();
        runFor(std::chrono::seconds{seconds});
        const auto took = processorTime() - before;
        std::printf("idle: %d events, span %d of %d s: %.3f s of processor, %.2f %% of one; "
                    "listed %s; load %s\n",
                    count, window, seconds, took.count() / 1e6,
                    100.0 * took.count() / (seconds * 1e6), listed ? "yes" : "no",
                    bench::machineLoad().c_str());
        std::fflush(stdout);
    }
    return 0;
}

int start(const QString& root) {
    SystemClock clock;
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 last = 0, longest = 0, stalled = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = elapsed.elapsed();
        longest = std::max(longest, now - last);
        if (now - last > 50)
            stalled += now - last;
        last = now;
    });
    tick.start();
    QElapsedTimer making;
    making.start();
    VdirCalendarStore store({root}, parisZone, clock);
    const auto made = making.elapsed();
    untilSettled(store);
    const auto settled = elapsed.elapsed();
    runFor(std::chrono::seconds{5});
    std::printf("start: store made in %lld ms, settled at %lld ms; window thread: longest gap "
                "%lld ms, gaps above 50 ms %lld ms in all; load %s\n",
                static_cast<long long>(made), static_cast<long long>(settled),
                static_cast<long long>(longest), static_cast<long long>(stalled),
                bench::machineLoad().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "idle" && (argc == 5 || argc == 6))
        return idle(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                    argc == 6 ? std::atoi(argv[5]) : 1);
    if (mode == "start" && argc == 3)
        return start(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr,
                 "usage: %s idle <work folder> <event count> <seconds> [<windows>]\n"
                 "       %s start <root>\n",
                 argv[0], argv[0]);
    return 2;
}
