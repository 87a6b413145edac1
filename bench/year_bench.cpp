// The year frieze over 10,000 things at 1100 × 800. Its rebuild (the rows and their
// windows for a new first day) beside its floor, the engine's year windows alone for the
// same things, timed in turns in the same run: target within 1.5 times the floor
// ("toFloor"). A scroll step and a repaint: targets under 8 ms, with no engine run
// ("rebuilds" stays 0).
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearFrieze.hpp"
#include "bench/ViewBook.hpp"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace norvalle {
namespace {

constexpr int thingCount = 10000;
const QSize screenSize(1100, 800);

// A model in the year mode whose listing holds the 10,000 things of the benchmark book,
// with the widget environment in English.
struct YearBook : bench::ViewBook {
    YearBook() : ViewBook(thingCount) {
        model->session().setAgendaMode(AgendaMode::year);
        model->listing();
        model->stateStore().database.sync([](BookDatabase&) {});
    }
};

YearBook& book() {
    static YearBook* book = new YearBook;
    return *book;
}

void paint(QWidget& widget) {
    QImage frame(screenSize, QImage::Format_ARGB32_Premultiplied);
    widget.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
}

// The two first days a rebuild goes between.
CalendarDate firstDay(bool later) {
    return CalendarDate::parse(later ? "2025-04-01" : "2025-03-01");
}

void floorStep(const AppModel& model, bool later) {
    const CalendarDate from = firstDay(later);
    const CalendarDate until = from.addingMonths(12);
    const auto listing = model.listing();
    std::size_t windows = 0;
    for (const std::string& id : listing->lists.year)
        if (const Entry* entry = listing->entry(id))
            windows += YearWindow::windows(model.engineInput(entry->tracker()), from, until).size();
    benchmark::DoNotOptimize(windows);
}

void BM_YearFriezeRebuild(benchmark::State& state) {
    YearBook& year = book();
    YearCanvas canvas(*year.model, year.environment());
    canvas.setCardWidth(screenSize.width());
    using Clock = std::chrono::steady_clock;
    Clock::duration friezeTime{};
    Clock::duration floorTime{};
    bool later = false;
    for (auto _ : state) {
        later = !later;
        const auto start = Clock::now();
        canvas.setStart(firstDay(later));
        canvas.refresh();
        const auto friezeEnd = Clock::now();
        state.PauseTiming();
        floorStep(*year.model, later);
        floorTime += Clock::now() - friezeEnd;
        state.ResumeTiming();
        friezeTime += friezeEnd - start;
    }
    if (floorTime.count() > 0)
        state.counters["toFloor"] = double(friezeTime.count()) / double(floorTime.count());
    state.counters["rows"] = double(canvas.rows().size());
}
BENCHMARK(BM_YearFriezeRebuild)->Unit(benchmark::kMillisecond);

void BM_YearWindowsFloor(benchmark::State& state) {
    const AppModel& model = *book().model;
    bool later = false;
    for (auto _ : state) {
        later = !later;
        floorStep(model, later);
    }
}
BENCHMARK(BM_YearWindowsFloor)->Unit(benchmark::kMillisecond);

// One step of the scroll wheel (three rows down, or two up), then the whole frame.
void BM_YearFriezeScrollStep(benchmark::State& state) {
    YearBook& year = book();
    YearFrieze frieze(*year.model, year.environment());
    frieze.resize(screenSize);
    frieze.show();
    QApplication::processEvents();
    paint(frieze);
    const std::int64_t builds = frieze.canvas()->rowBuilds();
    QScrollBar* bar = frieze.scrollArea()->verticalScrollBar();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        bar->setValue(bar->value() + (down ? 144 : -96));
        // The whole window painted at once through its backing store.
        frieze.repaint();
    }
    state.counters["rebuilds"] = double(frieze.canvas()->rowBuilds() - builds);
    state.counters["rows"] = double(frieze.canvas()->rows().size());
}
BENCHMARK(BM_YearFriezeScrollStep)->Unit(benchmark::kMillisecond);

void BM_YearFriezeRepaint(benchmark::State& state) {
    YearBook& year = book();
    YearFrieze frieze(*year.model, year.environment());
    frieze.resize(screenSize);
    frieze.show();
    QApplication::processEvents();
    frieze.scrollArea()->verticalScrollBar()->setValue(48 * 5000);
    QApplication::processEvents();
    const std::int64_t builds = frieze.canvas()->rowBuilds();
    for (auto _ : state)
        frieze.repaint();
    state.counters["rebuilds"] = double(frieze.canvas()->rowBuilds() - builds);
}
BENCHMARK(BM_YearFriezeRepaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
