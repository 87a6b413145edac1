// The week grid's hour canvas painted into a 1180 × 800 image: the bare grid (tints,
// hour lines and labels, margin), then with 300 clustered blocks of every kind whose
// pictures are kept per block (target: at most 3 times the bare grid, measured in the
// same run), and with the same blocks drawn anew each time (about 12 times).
#include "app/agenda/WeekCanvas.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace norvalle {
namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "agenda_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
}

struct Week {
    LocaleTexts texts{NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"}};
    CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        texts.phrases()};
    Symbols symbols{NORVALLE_RESOURCE_DIR};
    ViewEnvironment environment{
        &texts, &styles, &symbols,
        std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(TextSize::large))};
    BlockDrawing drawing =
        loadBlockDrawing(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "blocks.json");
    WeekCanvas canvas{environment, drawing};
    QImage image{1180, 800, QImage::Format_ARGB32_Premultiplied};

    // 300 blocks over the week, in clusters: events overlapping in lanes, appointments
    // and completions over them.
    explicit Week(int blockCount) {
        const char* categories[] = {"health", "home", "car", "papers", "family", "other"};
        WeekCanvas::Content content;
        content.today = CalendarDate::parse("2025-03-14");
        content.hours = {7, 21};
        for (int day = 0; day < 7; ++day) {
            content.days.push_back(CalendarDate::parse("2025-03-10").addingDays(day));
            content.blocks.emplace_back();
        }
        for (int index = 0; index < blockCount; ++index) {
            GridBlock block;
            block.id = "b-" + std::to_string(index);
            block.title = "Rendez-vous n° " + std::to_string(index) + " chez le garagiste";
            const std::int64_t start = 8 * 60 + (index % 12) * 55 + (index % 3) * 15;
            block.start = WallTime{start};
            block.end = WallTime{start + 45 + (index % 4) * 20};
            const std::string category = categories[index % 6];
            switch (index % 3) {
            case 0:
                block.color = "#3a7bd5";
                break;
            case 1:
                block.kind = GridBlock::Appointment{"t-" + std::to_string(index), category};
                block.once = index % 2 == 0;
                content.status[block.id] = StatusWords{true, "14 avr."};
                break;
            default:
                block.kind = DoneSlot{"t-" + std::to_string(index),
                                      "o-" + std::to_string(index),
                                      block.title,
                                      category,
                                      false,
                                      content.days[0],
                                      block.start};
                content.status[block.id] = StatusWords{false, "Fait"};
                break;
            }
            content.blocks[static_cast<std::size_t>(index % 7)].push_back(std::move(block));
        }
        canvas.resize(1180, 800);
        canvas.setContent(std::move(content));
        canvas.setNowMinute(10 * 60 + 26);
    }

    void paint(bool withBlocks) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        canvas.paintBareGrid(painter);
        if (withBlocks)
            canvas.paintBlocks(painter);
    }
};

void BM_BareGrid(benchmark::State& state) {
    application();
    Week week(300);
    for (auto _ : state) {
        week.paint(false);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_BareGrid)->Unit(benchmark::kMillisecond);

void BM_KeptBlockPictures(benchmark::State& state) {
    application();
    Week week(300);
    week.paint(true); // the pictures are made once
    for (auto _ : state) {
        week.paint(true);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_KeptBlockPictures)->Unit(benchmark::kMillisecond);

void BM_BlocksDrawnAnew(benchmark::State& state) {
    application();
    Week week(300);
    week.canvas.setCachesBlocks(false);
    for (auto _ : state) {
        week.paint(true);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_BlocksDrawnAnew)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
