// Invitations that carry their attachment inline, as mail programs send them, read by
// the vdir store: one event from 10:00 to 11:30, weekly or once, without an attachment
// and with one of 12 MB (a 16.6 MB file). Each benchmark lists the week of its first
// meeting:
//   - held memory: what a store holds once it has listed the week, as the resident
//     memory and as the allocator's bytes in use, each after the allocator gave back
//     what is free; the file's attachment should add nothing to it;
//   - first listing: a new store each time, which reads and parses the file;
//   - edit: the series retitled through the store, which writes the file back whole, on
//     the caller's thread, with the peak of resident memory above what was resident;
//   - save on the worker: the same edit asked of the store's worker, as the window asks
//     it: the time the window's thread was busy from the request to the answer (the
//     call and the turns of its event loop), the longest it was busy at once, and the
//     peak of resident memory.
// Arguments: the attachment in MB, and whether the event repeats weekly (a repeating
// event is held parsed, a single one as its occurrences).
#include "app/clock/SystemClock.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "bench/DiagnosticCount.hpp"
#include "bench/ResidentMemory.hpp"
#include "tests/support/InlineAttachmentInvitation.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
#include <thread>

namespace norvalle {
namespace {

const DeviceZone attachmentBenchZone{"Europe/Paris"};

void ensureAttachmentApplication() {
    static int argc = 1;
    static char name[] = "calendar_attachment_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

Clock& attachmentBenchClock() {
    ensureAttachmentApplication();
    static SystemClock clock;
    return clock;
}

// A root with one calendar holding one invitation, removed at exit.
class InvitationRoot {
public:
    InvitationRoot(std::size_t attachmentMegabytes, bool weekly) {
        auto pattern =
            (std::filesystem::temp_directory_path() / "norvalle-invitation").string() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "work");
        file_ = root_ / "work" / "invitation.ics";
        text_ = inlineAttachmentInvitation("invitation", "Quarterly review", "20240312",
                                           attachmentMegabytes * 1'000'000,
                                           weekly ? "FREQ=WEEKLY;COUNT=52" : "");
        std::ofstream(file_, std::ios::binary) << text_;
    }
    ~InvitationRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    InvitationRoot(const InvitationRoot&) = delete;
    InvitationRoot& operator=(const InvitationRoot&) = delete;

    QString root() const { return QString::fromStdString(root_.string()); }
    double fileMegabytes() const { return double(text_.size()) / 1e6; }

private:
    std::filesystem::path root_;
    std::filesystem::path file_;
    std::string text_;
};

const InvitationRoot& invitationOf(const benchmark::State& state) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<InvitationRoot>> made;
    auto& root = made[{state.range(0), state.range(1)}];
    if (!root)
        root = std::make_unique<InvitationRoot>(std::size_t(state.range(0)), state.range(1) != 0);
    return *root;
}

std::unique_ptr<VdirCalendarStore> storeOver(const InvitationRoot& invitation) {
    return std::make_unique<VdirCalendarStore>(std::vector<QString>{invitation.root()},
                                               attachmentBenchZone, attachmentBenchClock());
}

std::vector<StoreEvent> firstWeek(const VdirCalendarStore& store) {
    const auto& paris = attachmentBenchZone.bridge();
    const auto from = paris.startOfDay(CalendarDate::fromComponents(2024, 3, 11));
    return store.events(from, paris.addingDays(from, 7));
}

// The allocator's bytes in use, in its arenas and in blocks of their own.
double allocatedKilobytes() {
    const auto info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e3;
}

void reportInvitation(benchmark::State& state, const InvitationRoot& invitation,
                      const std::vector<StoreEvent>& week) {
    state.counters["fileMB"] = invitation.fileMegabytes();
    state.counters["events"] = double(week.size());
    if (week.size() != 1 || week.front().title != "Quarterly review")
        state.SkipWithError("the invitation was not listed");
}

// The one event the store lists for the invitation, or none, the benchmark then skipped.
std::optional<StoreEvent> listedInvitation(benchmark::State& state,
                                           const VdirCalendarStore& store) {
    auto week = firstWeek(store);
    if (week.size() != 1) {
        state.SkipWithError("the invitation was not listed");
        return std::nullopt;
    }
    return week.front();
}

// Notes added or taken away, so that each save is a change; the memory then measured
// from here: the resident size before it, outside the timing.
double changeNotesAndMeasureFromHere(benchmark::State& state, StoreEvent& event) {
    event.notes = event.notes ? std::nullopt : std::optional<std::string>("Room 4");
    state.PauseTiming();
    bench::returnFreeMemory();
    const double residentBefore = bench::residentMegabytes();
    bench::resetPeakResident();
    state.ResumeTiming();
    return residentBefore;
}

// Puts the invitation back as it was and checks that it is still listed whole.
void putBackAndReport(benchmark::State& state, VdirCalendarStore& store, StoreEvent event,
                      bool saved, const InvitationRoot& invitation) {
    if (!saved)
        state.SkipWithError("the edit was refused");
    event.notes.reset();
    store.save(event, EventSpan::futureEvents);
    reportInvitation(state, invitation, firstWeek(store));
}

void BM_HeldMemoryOfAnInvitation(benchmark::State& state) {
    const auto& invitation = invitationOf(state);
    bench::DiagnosticCount quiet;
    // What the first listing of any store loads once (zones, libical's tables) is not
    // counted.
    firstWeek(*storeOver(invitation));
    std::vector<StoreEvent> week;
    for (auto _ : state) {
        bench::returnFreeMemory();
        const double residentBefore = bench::residentMegabytes();
        const double allocatedBefore = allocatedKilobytes();
        auto store = storeOver(invitation);
        week = firstWeek(*store);
        bench::returnFreeMemory();
        state.counters["heldKB"] = (bench::residentMegabytes() - residentBefore) * 1e3;
        state.counters["allocatedKB"] = allocatedKilobytes() - allocatedBefore;
    }
    state.counters["diagnostics"] = quiet.lines();
    reportInvitation(state, invitation, week);
}

void BM_FirstListingOfAnInvitation(benchmark::State& state) {
    const auto& invitation = invitationOf(state);
    bench::DiagnosticCount quiet;
    std::vector<StoreEvent> week;
    for (auto _ : state) {
        auto store = storeOver(invitation);
        week = firstWeek(*store);
        benchmark::DoNotOptimize(week.data());
    }
    reportInvitation(state, invitation, week);
}

void BM_EditOfAnInvitation(benchmark::State& state) {
    const auto& invitation = invitationOf(state);
    bench::DiagnosticCount quiet;
    auto store = storeOver(invitation);
    auto listed = listedInvitation(state, *store);
    if (!listed)
        return;
    StoreEvent event = *listed;
    bool saved = true;
    double peakMegabytes = 0;
    for (auto _ : state) {
        const double residentBefore = changeNotesAndMeasureFromHere(state, event);
        saved = saved && store->save(event, EventSpan::futureEvents);
        peakMegabytes = std::max(peakMegabytes, bench::peakResidentMegabytes() - residentBefore);
    }
    state.counters["peakMB"] = peakMegabytes;
    putBackAndReport(state, *store, event, saved, invitation);
}

void BM_SaveOfAnInvitationOnTheWorker(benchmark::State& state) {
    const auto& invitation = invitationOf(state);
    bench::DiagnosticCount quiet;
    auto store = storeOver(invitation);
    auto listed = listedInvitation(state, *store);
    if (!listed)
        return;
    StoreEvent event = *listed;
    bool saved = true;
    double windowMilliseconds = 0, longestBusy = 0, peakMegabytes = 0;
    for (auto _ : state) {
        const double residentBefore = changeNotesAndMeasureFromHere(state, event);
        bool answered = false;
        QElapsedTimer busy;
        busy.start();
        store->requestSave(event, EventSpan::futureEvents, [&](std::optional<StoreEvent> done) {
            answered = true;
            saved = saved && done.has_value();
        });
        double longest = double(busy.nsecsElapsed()) / 1e6, total = longest;
        while (!answered || store->listingsUnderWay() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
            busy.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double turn = double(busy.nsecsElapsed()) / 1e6;
            longest = std::max(longest, turn);
            total += turn;
        }
        windowMilliseconds = std::max(windowMilliseconds, total);
        longestBusy = std::max(longestBusy, longest);
        peakMegabytes = std::max(peakMegabytes, bench::peakResidentMegabytes() - residentBefore);
    }
    state.counters["windowMs"] = windowMilliseconds;
    state.counters["longestBusyMs"] = longestBusy;
    state.counters["peakMB"] = peakMegabytes;
    putBackAndReport(state, *store, event, saved, invitation);
}

void invitationArguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"attachmentMB", "weekly"});
    for (std::int64_t megabytes : {0, 12})
        for (std::int64_t weekly : {0, 1})
            benchmark->Args({megabytes, weekly});
}

BENCHMARK(BM_HeldMemoryOfAnInvitation)->Apply(invitationArguments)->Iterations(3);
BENCHMARK(BM_FirstListingOfAnInvitation)->Apply(invitationArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOfAnInvitation)->Apply(invitationArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOfAnInvitationOnTheWorker)
    ->Apply(invitationArguments)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
