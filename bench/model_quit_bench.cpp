// What the end of a run costs in a book of 10,000 things with 4 occurrences each (the
// start-up benchmarks' size), as a signal ends it: the quit's save and its wait for the
// book, from the request to the moment the process may end. Each run opens a fresh model
// over the book, as a start does, untimed; then nothing changed, or one thing was renamed,
// before the quit. Beside them, the save at the end as it compared the whole state before
// it kept account of the lines changed.
#include "app/model/AppModel.hpp"
#include "app/shell/QuitController.hpp"
#include "bench/BenchModel.hpp"
#include "bench/ThingBook.hpp"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int things = 10'000;
constexpr int occurrencesPerThing = 4;
constexpr const char* stamp = "2025-01-01T08:00:00.000Z";
constexpr const char* device = "mac-0123456789abcdef";

// The book, written once by a model of its own.
const TempFolder& bookFolder() {
    static const auto* folder = [] {
        auto* made = new TempFolder;
        BenchModel writer("2025-03-14", made->path());
        writer.load(bench::thingBook(things, occurrencesPerThing, stamp, device));
        return made;
    }();
    return *folder;
}

// A model over the book as a start leaves it: its things listed, the book idle.
std::unique_ptr<BenchModel> started() {
    auto bench = std::make_unique<BenchModel>("2025-03-14", bookFolder().path());
    bench->model().listing();
    bench->model().stateStore().database.sync([](BookDatabase&) {});
    return bench;
}

// Renames thing 5000, the `edit`th time.
void renameOneThing(AppModel& model, int edit) {
    model.commit([edit](GlobalState& state, const std::string&, const std::string&) {
        state.trackers.at("tracker-5000").value.title = "Renamed " + std::to_string(edit);
    });
}

// The quit a signal asks for, run until the process may end.
void quit(AppModel& model) {
    QuitController controller([] { return std::chrono::system_clock::now(); });
    controller.setBook({[&model] { return model.isBookUnavailable(); },
                        [&model]() -> const GlobalState& { return model.state(); },
                        &model.stateStore()});
    bool ended = false;
    QObject::connect(&controller, &QuitController::finished, [&ended] { ended = true; });
    controller.requestQuit(QuitController::Asker::nobody);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QuitWithNothingChanged(benchmark::State& run) {
    for (auto _ : run) {
        run.PauseTiming();
        auto bench = started();
        run.ResumeTiming();
        quit(bench->model());
        run.PauseTiming();
        bench.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(QuitWithNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(10);

void QuitAfterOneChange(benchmark::State& run) {
    int edit = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto bench = started();
        renameOneThing(bench->model(), ++edit);
        bench->model().stateStore().database.sync([](BookDatabase&) {});
        run.ResumeTiming();
        quit(bench->model());
        run.PauseTiming();
        bench.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(QuitAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(10);

// The save at the end as a whole comparison, on the book's worker: what every end cost
// before the changed lines were kept account of.
void LastSaveComparingTheWholeState(benchmark::State& run) {
    for (auto _ : run) {
        run.PauseTiming();
        auto bench = started();
        AppModel& model = bench->model();
        run.ResumeTiming();
        model.stateStore().database.sync(
            [&model](BookDatabase& book) { return book.storeLast(model.state(), std::nullopt); });
        run.PauseTiming();
        bench.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(LastSaveComparingTheWholeState)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace norvalle
