// One action on one of 10,000 things with 20 occurrences each, applied through the
// model over a real book: the engine step, the commit and the change around them,
// with the book's write of the changed lines running on its own thread.
#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "app/services/MemoryCalendarStore.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

constexpr int things = 10'000;
constexpr int occurrencesPerThing = 20;

GlobalState makeState() {
    GlobalState state;
    const std::string stamp = "2025-01-01T08:00:00.000Z";
    const std::string device = "mac-0123456789abcdef";
    for (int thing = 0; thing < things; ++thing) {
        Tracker tracker;
        tracker.id = "tracker-" + std::to_string(thing);
        tracker.title = "Thing number " + std::to_string(thing);
        tracker.category = "home";
        tracker.startDate = CalendarDate::parse("2020-01-01");
        tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
        for (int index = 0; index < occurrencesPerThing; ++index) {
            Occurrence occurrence;
            occurrence.id = tracker.id + "-occurrence-" + std::to_string(100 + index);
            occurrence.outcome = Outcome::done;
            occurrence.completedOn = CalendarDate::parse("2023-01-10").addingDays(index * 30);
            const std::string id = occurrence.id;
            state.occurrences.emplace(
                id, Stamped<OccurrenceRecord>(OccurrenceRecord{tracker.id, std::move(occurrence)},
                                              stamp, device));
        }
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp, device));
    }
    return state;
}

void ApplyActionOnALargeState(benchmark::State& run) {
    static int argc = 1;
    static char name[] = "model_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;

    TempFolder temp;
    writeFile(temp / "machine-id", "machine-one\n");
    MemoryDefaults defaults;
    defaults.setString("today", "2025-03-14");
    SystemClock clock;
    FakeAppActivity activity(true);
    const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    SyncDriverLog syncLog;
    FakeSyncFactory syncChanges(syncLog);
    CalendarService calendar(std::make_shared<MemoryCalendarStore>());
    const ContentLibrary content(NORVALLE_RESOURCE_DIR, "en");
    AppModel model(AppModelServices{defaults, temp / "Norvalle", temp / "machine-id", clock,
                                    activity, texts, syncChanges, "Europe/Paris", calendar,
                                    BookingEvents::Timing{"09:00", 60},
                                    SlotRules::load(NORVALLE_RESOURCE_DIR), content, nullptr});
    // Written through the book, as a loaded book would stand.
    GlobalState large = makeState();
    model.commit([&](GlobalState& state, const std::string&, const std::string&) {
        state = std::move(large);
    });
    model.stateStore().database.sync([](BookDatabase&) {});
    // The first reading of a thing after a whole state is set groups every occurrence
    // by thing once (the thing index, ~80 ms here); a started model has done so for
    // its first listing. Each action after it keeps the index instead.
    bool bookmarked = true;
    model.performAction(Action::bookmark(bookmarked), "tracker-4999", false);
    model.stateStore().database.sync([](BookDatabase&) {});
    const std::int64_t revisionBefore = model.stateRevision();

    for (auto _ : run) {
        bookmarked = !bookmarked;
        if (!model.performAction(Action::bookmark(bookmarked), "tracker-5000", false))
            run.SkipWithError("the engine refused the action");
    }
    model.stateStore().database.sync([](BookDatabase&) {});
    run.counters["revisions"] = double(model.stateRevision() - revisionBefore);
}
BENCHMARK(ApplyActionOnALargeState)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace norvalle
