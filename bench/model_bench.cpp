// One action on one of 10,000 things with 20 occurrences each, applied through the
// model over a real book: the engine step, the commit and the change around them,
// with the book's write of the changed lines running on its own thread.
#include "app/model/AppModel.hpp"
#include "bench/BenchModel.hpp"
#include "bench/ThingBook.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int things = 10'000;
constexpr int occurrencesPerThing = 20;

void ApplyActionOnALargeState(benchmark::State& run) {
    BenchModel bench("2025-03-14");
    AppModel& model = bench.model();
    bench.load(bench::thingBook(things, occurrencesPerThing, "2025-01-01T08:00:00.000Z",
                                "mac-0123456789abcdef"));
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
