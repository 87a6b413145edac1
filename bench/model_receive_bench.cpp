// What a sync pass costs the model on the interface thread: the lines another device
// changed merged into a book of 10,000 things with 20 occurrences each, the first such
// receive after the whole state was set, and a pass that brought nothing, each with the
// book's write that the model waits for or queues.
#include "app/model/AppModel.hpp"
#include "bench/BenchModel.hpp"
#include "bench/ThingBook.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int things = 10'000;
constexpr int occurrencesPerThing = 20;
constexpr const char* stamp = "2025-01-01T08:00:00.000Z";
constexpr const char* device = "mac-0123456789abcdef";

GlobalState book() {
    return bench::thingBook(things, occurrencesPerThing, stamp, device);
}

// A started model has read its things once; the first reading after a whole state is
// set builds the thing index.
void loaded(BenchModel& bench) {
    bench.load(book());
    bench.model().listing();
    bench.model().stateStore().database.sync([](BookDatabase&) {});
}

// The lines of thing 5000 as another device changed them, the `edit`th time.
GlobalState changedThing(int edit) {
    Tracker changed = bench::bookThing(5000);
    changed.title = "Edited elsewhere " + std::to_string(edit);
    GlobalState received;
    received.trackers.emplace(
        changed.id, Stamped<Tracker>(changed, "2025-03-14T09:00:00.000Z", "mac-fedcba9876543210"));
    return received;
}

void ReceiveOneChangedThing(benchmark::State& run) {
    BenchModel bench("2025-03-14");
    loaded(bench);
    int edit = 0;
    for (auto _ : run)
        bench.model().receive(changedThing(++edit));
    bench.model().stateStore().database.sync([](BookDatabase&) {});
}
BENCHMARK(ReceiveOneChangedThing)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first receive after the book was read at start, as a model opening it does: each
// run opens a fresh model over a book written by the one before, reads its things and
// waits for the book to be idle, untimed.
void FirstReceiveAfterLoad(benchmark::State& run) {
    TempFolder folder;
    {
        BenchModel writer("2025-03-14", folder.path());
        writer.load(book());
    }
    int edit = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto bench = std::make_unique<BenchModel>("2025-03-14", folder.path());
        bench->model().listing();
        bench->model().stateStore().database.sync([](BookDatabase&) {});
        run.ResumeTiming();
        bench->model().receive(changedThing(++edit));
        run.PauseTiming();
        bench->model().stateStore().database.sync([](BookDatabase&) {});
        bench.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(FirstReceiveAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void ReceiveNothing(benchmark::State& run) {
    BenchModel bench("2025-03-14");
    loaded(bench);
    for (auto _ : run)
        bench.model().receive(GlobalState());
}
BENCHMARK(ReceiveNothing)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace norvalle
