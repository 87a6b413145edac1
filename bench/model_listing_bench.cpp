// The model's listing over a book of 10,000 things with 20 occurrences each, shaped as
// the engine benchmark's book: the first read after an action (the acted-on thing
// computed again, then the lists, the display and the entries made from the kept
// things), and the whole computation alone over a grouped state.
#include "app/model/AppModel.hpp"
#include "bench/BenchModel.hpp"
#include "bench/SampleSchedules.hpp"
#include "bench/ThingBook.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int thingCount = 10'000;
constexpr int occurrencesPerThing = 20;
const CalendarDate today = CalendarDate::fromComponents(2025, 3, 14);

// Each thing with 19 closed occurrences and an open one with an appointment, a snooze,
// a bookmark or a completion that closes nothing.
GlobalState book() {
    GlobalState state;
    const std::string stamp = "2025-01-01T08:00:00.000Z";
    const std::string device = "mac-0123456789abcdef";
    for (int index = 0; index < thingCount; ++index) {
        Tracker tracker;
        tracker.id = "thing-" + std::to_string(index);
        tracker.title = "Thing " + std::to_string(index % 97);
        tracker.category = "other";
        if (index % 3 == 0)
            tracker.contactId = "contact-" + std::to_string(index % 7);
        tracker.startDate = today.addingDays(-3000);
        tracker.rule = Rule{bench::sampleSchedule(index),
                            index % 2 == 0 ? Mode::appointment : Mode::task, index % 21};
        const std::string anchorId = tracker.id + "-birth";
        state.anchors.emplace(anchorId,
                              Stamped<AnchorRecord>(AnchorRecord{tracker.id, "birth",
                                                                 today.addingDays(-(index % 400))},
                                                    stamp, device));
        std::vector<Occurrence> occurrences;
        for (int n = 0; n < occurrencesPerThing - 1; ++n) {
            Occurrence closed;
            closed.id = tracker.id + "-" + std::to_string(n);
            closed.outcome = n % 7 == 3 ? Outcome::skipped : Outcome::done;
            closed.dueDate = today.addingDays(-40 * (occurrencesPerThing - n) - index % 30);
            closed.completedOn = closed.dueDate->addingDays(2);
            occurrences.push_back(std::move(closed));
        }
        Occurrence open;
        open.id = tracker.id + "-open";
        switch (index % 4) {
        case 0:
            open.appointmentDate = today.addingDays(index % 60 - 20);
            open.appointmentTime = std::string("09:30");
            break;
        case 1:
            open.snoozedUntil = today.addingDays(index % 15);
            break;
        case 2:
            open.bookmarkedOn = today.addingDays(-3);
            break;
        default:
            open.closes = std::string("none");
            break;
        }
        occurrences.push_back(std::move(open));
        for (Occurrence& occurrence : occurrences)
            bench::putOccurrence(state, tracker.id, std::move(occurrence), stamp, device);
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp, device));
    }
    return state;
}

// Times only the listing read that follows each action.
void ListingAfterAnAction(benchmark::State& run) {
    BenchModel bench(today.description());
    AppModel& model = bench.model();
    bench.load(book());
    benchmark::DoNotOptimize(model.listing());

    bool bookmarked = false;
    for (auto _ : run) {
        run.PauseTiming();
        bookmarked = !bookmarked;
        model.performAction(Action::bookmark(bookmarked), "thing-5001", false);
        run.ResumeTiming();
        benchmark::DoNotOptimize(model.listing());
    }
    model.stateStore().database.sync([](BookDatabase&) {});
}
BENCHMARK(ListingAfterAnAction)->Unit(benchmark::kMillisecond)->Iterations(10);

void ComputeListingOfAGroupedState(benchmark::State& run) {
    const GlobalState state = book();
    const ThingIndex index(state);
    for (auto _ : run)
        benchmark::DoNotOptimize(computeListing(state, index, LocalDateTime{today, 10 * 60}));
}
BENCHMARK(ComputeListingOfAGroupedState)->Unit(benchmark::kMillisecond);

void GroupTheState(benchmark::State& run) {
    const GlobalState state = book();
    for (auto _ : run)
        benchmark::DoNotOptimize(ThingIndex(state));
}
BENCHMARK(GroupTheState)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
