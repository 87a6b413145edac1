// The side panel's to-place view with 1,000 things at 340 × 800, beside a plain QListView
// of the same titles: building, laying out and painting the first frame (targets: within
// 3 times the plain list and under 60 ms), 50 page scrolls (within twice the plain list),
// and one changed thing redrawn (under 10 ms).
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PilePanel.hpp"
#include "bench/ViewBook.hpp"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace norvalle {
namespace {

constexpr int thingCount = 1000;
const QSize panelSize(340, 800);

// A model whose to-place list holds the 1,000 monthly things of the benchmark book, none
// done yet, with the widget environment in English.
struct PileBook : bench::ViewBook {
    PileBook() : ViewBook(thingCount) {
        model->session().setPanelView(PanelView::toPlace);
        model->listing();
    }
    std::vector<QString> titles() const {
        std::vector<QString> titles;
        for (const Entry& entry : model->entries(model->listing()->lists.moment))
            titles.push_back(QString::fromStdString(entry.tracker().title));
        return titles;
    }
};

PileBook& book() {
    static PileBook* book = new PileBook;
    return *book;
}

// Lays the widget out and paints its first frame.
void firstFrame(QWidget& widget) {
    widget.resize(panelSize);
    widget.show();
    QApplication::processEvents();
    QImage frame(panelSize, QImage::Format_ARGB32_Premultiplied);
    widget.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
}

void paint(QWidget& widget) {
    QImage frame(panelSize, QImage::Format_ARGB32_Premultiplied);
    widget.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
}

std::unique_ptr<QListView> plainList(const std::vector<QString>& titles) {
    auto list = std::make_unique<QListView>();
    auto* model = new QStringListModel(QStringList(titles.begin(), titles.end()), list.get());
    list->setModel(model);
    return list;
}

void BM_PileFirstFrame(benchmark::State& state) {
    PileBook& pile = book();
    for (auto _ : state) {
        PilePanel panel(*pile.model, pile.environment(), pile.clock,
                        {{NORVALLE_RESOURCE_DIR, {}, {}}});
        firstFrame(panel);
    }
}
BENCHMARK(BM_PileFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PlainListFirstFrame(benchmark::State& state) {
    const auto titles = book().titles();
    for (auto _ : state) {
        auto list = plainList(titles);
        firstFrame(*list);
    }
}
BENCHMARK(BM_PlainListFirstFrame)->Unit(benchmark::kMillisecond);

// 50 scrolls by a page, each painted.
void scrollPages(QAbstractScrollArea& area, QWidget& shown) {
    QScrollBar* bar = area.verticalScrollBar();
    for (int page = 0; page < 50; ++page) {
        bar->setValue((bar->value() + bar->pageStep()) % std::max(1, bar->maximum()));
        paint(shown);
    }
}

void BM_PileScrollPages(benchmark::State& state) {
    PileBook& pile = book();
    PilePanel panel(*pile.model, pile.environment(), pile.clock, {{NORVALLE_RESOURCE_DIR, {}, {}}});
    firstFrame(panel);
    for (auto _ : state)
        scrollPages(panel.list(), panel);
}
BENCHMARK(BM_PileScrollPages)->Unit(benchmark::kMillisecond);

void BM_PlainListScrollPages(benchmark::State& state) {
    auto list = plainList(book().titles());
    firstFrame(*list);
    for (auto _ : state)
        scrollPages(*list, *list);
}
BENCHMARK(BM_PlainListScrollPages)->Unit(benchmark::kMillisecond);

// One thing's note changes (its place in the list stays): the model's change, the panel's refresh
// by key and a frame.
void BM_PileOneChangedThing(benchmark::State& state) {
    PileBook& pile = book();
    PilePanel panel(*pile.model, pile.environment(), pile.clock, {{NORVALLE_RESOURCE_DIR, {}, {}}});
    firstFrame(panel);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tracker tracker = pile.model->entry("tracker-1")->tracker();
        tracker.note = "Note " + std::to_string(++round);
        pile.model->commit([&](GlobalState& current, const std::string& stamp,
                               const std::string& device) {
            current.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp, device));
        });
        pile.model->listing();
        // The book's write of the change is not the panel's work.
        pile.model->stateStore().database.sync([](BookDatabase&) {});
        state.ResumeTiming();
        panel.refreshNow();
        QApplication::processEvents();
        paint(panel);
    }
}
BENCHMARK(BM_PileOneChangedThing)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
