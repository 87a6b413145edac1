// The rows of a list as the pile and the to-do list paint them: 500 rows of a category
// badge and a thing's title (every third with its once pill) painted into an image
// (target: under 50 ms), the widgets built once as a list keeps them.
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "bench/WidgetApplication.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace norvalle {
namespace {

struct Rows {
    LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"}};
    CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        texts.phrases()};
    Symbols symbols{NORVALLE_RESOURCE_DIR};
    QWidget list;

    Rows() {
        const ViewEnvironment environment{
            &texts, &styles, &symbols,
            std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(TextSize::large))};
        const char* categories[] = {"health", "home", "car", "papers", "family", "other"};
        auto* column = new QVBoxLayout(&list);
        column->setSpacing(4);
        for (int index = 0; index < 500; ++index) {
            Tracker tracker;
            tracker.id = "t-" + std::to_string(index);
            tracker.title = "Renouveler l’assurance du véhicule n° " + std::to_string(index);
            tracker.category = categories[index % 6];
            tracker.rule.schedule = index % 3 == 0
                                        ? Schedule::once()
                                        : Schedule::interval(DateDuration::make(1, 0, 0, 0));
            auto* row = new QWidget(&list);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(new CategoryBadge(environment, tracker.category, 24, row));
            line->addWidget(new ThingTitle(environment, tracker, row), 1);
            column->addWidget(row);
        }
        list.resize(420, list.sizeHint().height());
        list.show();
    }
};

void BM_FiveHundredTitleAndBadgeRowsPainted(benchmark::State& state) {
    bench::widgetApplication();
    static Rows rows;
    QImage image(rows.list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        rows.list.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FiveHundredTitleAndBadgeRowsPainted)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
