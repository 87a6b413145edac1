// A keystroke in the search field over a to-do screen of 10,000 things at 700 × 800: the
// screen's filtering, its rows and a painted frame, beside its floor, the list search alone
// over the same texts (title, whom it is for, category name). Targets: under 30 ms, and
// within twice the floor timed in turns in the same run ("toFloor").
#include "app/clock/SystemClock.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/TodoList.hpp"
#include "app/screens/TodoListView.hpp"
#include "bench/ThingBook.hpp"
#include "core/agenda/ListSearch.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace norvalle {
namespace {

constexpr int thingCount = 10000;
const QSize screenSize(700, 800);

QApplication& application() {
    static int argc = 1;
    static char name[] = "todo_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A model whose to-do list holds the 10,000 monthly things of the benchmark book, none
// done yet, with the widget environment in English.
struct TodoBook {
    TodoBook() {
        application();
        writeFile(temp.path() / "machine-id", "machine-one\n");
        defaults.setString("today", "2025-03-14");
        model = std::make_unique<AppModel>(AppModelServices{
            defaults, temp.path() / "Norvalle", temp.path() / "machine-id", clock, activity, texts,
            sync, "Europe/Paris", calendar, BookingEvents::Timing{"09:00", 60},
            SlotRules::load(NORVALLE_RESOURCE_DIR), content, nullptr});
        GlobalState state =
            bench::thingBook(thingCount, 0, "2025-01-01T00:00:00.000Z", "mac-bench");
        model->commit([&](GlobalState& current, const std::string&, const std::string&) {
            current = std::move(state);
        });
        model->listing();
        model->stateStore().database.sync([](BookDatabase&) {});
    }

    ViewEnvironment environment() const {
        return {
            &texts, &styles, &symbols,
            std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(TextSize::large))};
    }

    // The texts the screen searches, per listed thing.
    std::vector<std::vector<std::string>> searchTexts() const {
        std::vector<std::vector<std::string>> texts;
        for (const Entry& entry : model->listing()->entries)
            texts.push_back({entry.tracker.title, model->forWhomName(entry.tracker).value_or(""),
                             styles.style(entry.tracker.category).name});
        return texts;
    }

    TempFolder temp;
    MemoryDefaults defaults;
    SystemClock clock;
    FakeAppActivity activity{true};
    const LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"}};
    SyncDriverLog syncLog;
    FakeSyncFactory sync{syncLog};
    CalendarService calendar{std::make_shared<MemoryCalendarStore>()};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    const CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        texts.phrases()};
    const Symbols symbols{NORVALLE_RESOURCE_DIR};
    std::unique_ptr<AppModel> model;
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
