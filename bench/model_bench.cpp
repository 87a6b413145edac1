// One action on one of 10,000 things with 20 occurrences each, applied through the
// model over a real book: the engine step, the commit and the change around them,
// with the book's write of the changed lines running on its own thread.
#include "app/model/AppModel.hpp"
#include "bench/BenchModel.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using bench::BenchModel;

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
    BenchModel bench("2025-03-14");
    AppModel& model = bench.model();
    bench.load(makeState());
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
