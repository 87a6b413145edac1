// A keystroke in the search field over a to-do screen of 10,000 things at 700 × 800: the
// screen's filtering, its rows and a painted frame, beside its floor, the list search alone
// over the same texts (title, whom it is for, category name). Targets: under 30 ms, and
// within twice the floor timed in turns in the same run ("toFloor").
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/TodoList.hpp"
#include "app/screens/TodoListView.hpp"
#include "bench/ViewBook.hpp"
#include "core/agenda/ListSearch.hpp"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace norvalle {
namespace {

constexpr int thingCount = 10000;
const QSize screenSize(700, 800);

// A model whose to-do list holds the 10,000 monthly things of the benchmark book, none
// done yet, with the widget environment in English.
struct TodoBook : bench::ViewBook {
    TodoBook() : ViewBook(thingCount) {
        model->listing();
        model->stateStore().database.sync([](BookDatabase&) {});
    }

    // The texts the screen searches, per listed thing.
    std::vector<std::vector<std::string>> searchTexts() const {
        std::vector<std::vector<std::string>> texts;
        for (const Entry& entry : model->listing()->entries)
            texts.push_back({entry.tracker().title,
                             model->forWhomName(entry.tracker()).value_or(""),
                             styles.style(entry.tracker().category).name});
        return texts;
    }
};

TodoBook& book() {
    static TodoBook* book = new TodoBook;
    return *book;
}

void paint(QWidget& widget) {
    QImage frame(screenSize, QImage::Format_ARGB32_Premultiplied);
    widget.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
}

// The two searches a keystroke goes between: one more digit, or one less.
const char* query(bool longer) {
    return longer ? "number 12" : "number 1";
}

void floorStep(const std::vector<std::vector<std::string>>& texts, bool longer) {
    std::size_t kept = 0;
    for (const auto& thing : texts)
        kept += ListSearch::matches(query(longer), thing);
    benchmark::DoNotOptimize(kept);
}

// The search text changes, the screen refreshes on its next turn and paints.
void BM_TodoSearchKeystroke(benchmark::State& state) {
    TodoBook& todo = book();
    TodoListView view(*todo.model, todo.environment(), {});
    view.resize(screenSize);
    view.show();
    QApplication::processEvents();
    paint(view);
    const auto texts = todo.searchTexts();
    using Clock = std::chrono::steady_clock;
    Clock::duration screenTime{};
    Clock::duration floorTime{};
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        const auto start = Clock::now();
        todo.model->session().setSearch(query(longer));
        QApplication::processEvents();
        paint(view);
        const auto screenEnd = Clock::now();
        state.PauseTiming();
        floorStep(texts, longer);
        floorTime += Clock::now() - screenEnd;
        state.ResumeTiming();
        screenTime += screenEnd - start;
    }
    if (floorTime.count() > 0)
        state.counters["toFloor"] = double(screenTime.count()) / double(floorTime.count());
    // The rows the last search left, so that a run shows the screen did filter.
    state.counters["rows"] = double(view.list()->rows().rows().size());
}
BENCHMARK(BM_TodoSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ListSearchFloor(benchmark::State& state) {
    const auto texts = book().searchTexts();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        floorStep(texts, longer);
    }
}
BENCHMARK(BM_ListSearchFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
