// The week grid's hour canvas painted into a 1180 × 800 image: the bare grid (tints,
// hour lines and labels, margin), then with 300 clustered blocks of every kind whose
// pictures are kept per block (target: at most 3 times the bare grid, measured in the
// same run), and with the same blocks drawn anew each time (about 12 times). Then the
// same week under its floating lane of 30 bands and its whole-day lane of 50 items
// (target: at most 3 times the bare grid), and one frame of a drag moving over the
// canvas, which repaints the areas its ghost and tip left and took (target: at most the
// bare grid).
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "bench/ModelServices.hpp"
#include "bench/WidgetApplication.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unordered_map>

namespace norvalle {
namespace {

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
        std::unordered_map<std::string, StatusWords> status;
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
                status[block.id] = StatusWords{true, "14 avr."};
                break;
            default:
                block.kind = DoneSlot{"t-" + std::to_string(index),
                                      "o-" + std::to_string(index),
                                      block.title,
                                      category,
                                      false,
                                      content.days[0],
                                      block.start};
                status[block.id] = StatusWords{false, "Fait"};
                break;
            }
            content.blocks[static_cast<std::size_t>(index % 7)].push_back(std::move(block));
        }
        content.notes = [status](const GridBlock& block) {
            const auto words = status.find(block.id);
            return BlockNotes{words == status.end() ? std::nullopt : std::optional(words->second),
                              {}};
        };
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
    bench::widgetApplication();
    Week week(300);
    for (auto _ : state) {
        week.paint(false);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_BareGrid)->Unit(benchmark::kMillisecond);

void BM_KeptBlockPictures(benchmark::State& state) {
    bench::widgetApplication();
    Week week(300);
    week.paint(true); // the pictures are made once
    for (auto _ : state) {
        week.paint(true);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_KeptBlockPictures)->Unit(benchmark::kMillisecond);

void BM_BlocksDrawnAnew(benchmark::State& state) {
    bench::widgetApplication();
    Week week(300);
    week.canvas.setCachesBlocks(false);
    for (auto _ : state) {
        week.paint(true);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_BlocksDrawnAnew)->Unit(benchmark::kMillisecond);

// The lanes over the week read a model: an empty book on 14 March 2025.
struct LanesModel : private bench::WithWidgetApplication, bench::ModelServices {
    LanesModel() {
        defaults.setString("today", "2025-03-14");
        model = makeModel(calendar, content);
    }

    CalendarService calendar{std::make_shared<MemoryCalendarStore>(zone), zone};
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model;
};

// 30 bands over the week: windows of one to seven days, every fifth late, every seventh
// open over the whole week, a few bookmarked or soon.
std::vector<GridBand> thirtyBands() {
    const char* categories[] = {"health", "home", "car", "papers", "family", "other"};
    std::vector<GridBand> bands;
    for (int index = 0; index < 30; ++index) {
        Tracker tracker;
        tracker.id = "t-band-" + std::to_string(index);
        tracker.title = "Chose à faire n° " + std::to_string(index);
        tracker.category = categories[index % 6];
        AgendaBand band;
        band.trackerId = tracker.id;
        band.first = index % 7;
        band.last = std::min<std::int64_t>(6, band.first + index % 4);
        band.isBookmarked = index % 4 == 0;
        band.isSoon = index % 6 == 1;
        if (index % 5 == 0) {
            band.style = AgendaBand::Style::late;
            band.lateSince = CalendarDate::parse("2025-02-20");
        } else if (index % 7 == 3) {
            band.first = 0;
            band.last = 6;
            band.continuesBefore = true;
            band.continuesAfter = true;
        }
        bands.push_back({std::move(tracker), std::move(band)});
    }
    return bands;
}

// 50 whole-day events placed in rows as the week's placement would: one to three days
// each, eight rows deep, so that the lane shows four rows and counts the rest.
std::vector<WholeDayEntry> fiftyWholeDayItems() {
    std::vector<WholeDayEntry> entries;
    for (int index = 0; index < 50; ++index) {
        AgendaEvent event;
        event.id = "e-" + std::to_string(index);
        event.title = "Journée n° " + std::to_string(index);
        event.isAllDay = true;
        const std::int64_t first = index % 7;
        const std::int64_t last = std::min<std::int64_t>(6, first + index % 3);
        entries.push_back(
            {event, WholeDayPlacement{event.id, first, last, index / 7, index % 9 == 0, false}});
    }
    return entries;
}

struct WeekWithLanes {
    LanesModel lanes;
    Week week{300};
    FloatingLane floating{*lanes.model, week.environment};
    WholeDayLane wholeDay{*lanes.model, week.environment, week.drawing, {}};

    WeekWithLanes() {
        floating.resize(1180, 200);
        floating.setInput({thirtyBands(), 7, 6, 22});
        wholeDay.resize(1180, 200);
        std::vector<CalendarDate> days;
        for (int day = 0; day < 7; ++day)
            days.push_back(CalendarDate::parse("2025-03-10").addingDays(day));
        wholeDay.setInput({fiftyWholeDayItems(), days, CalendarDate::parse("2025-03-14"), 4});
        wholeDay.resize(1180, wholeDay.sizeHint().height());
    }

    void paint() {
        week.paint(true);
        QPainter painter(&week.image);
        floating.render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
        wholeDay.render(&painter, QPoint(0, floating.height()), QRegion(), QWidget::DrawChildren);
    }
};

void BM_WeekWithLanes(benchmark::State& state) {
    bench::widgetApplication();
    WeekWithLanes week;
    week.paint(); // the block pictures are made once
    for (auto _ : state) {
        week.paint();
        benchmark::DoNotOptimize(week.week.image.bits());
    }
}
BENCHMARK(BM_WeekWithLanes)->Unit(benchmark::kMillisecond);

// The canvas as a drag over it repaints it: a thing moving between two slots of two days,
// the tip beside the pointer, each frame painting the area the ghost and tip left and took.
void BM_DragMoveFrame(benchmark::State& state) {
    bench::widgetApplication();
    Week week(300);
    week.canvas.setDropMinutes(60);
    week.paint(true); // the block pictures are made once
    const std::vector<CalendarDate>& days = week.canvas.content().days;
    const WeekCanvas::DropTarget targets[] = {
        {{2, days[2], WallTime{600}}, WeekDrop::plan, {400, 250}, "Tailler la haie", "home"},
        {{3, days[3], WallTime{615}}, WeekDrop::plan, {520, 262}, "Tailler la haie", "home"}};
    std::size_t turn = 0;
    for (auto _ : state) {
        const QRegion before = week.canvas.dropArea();
        week.canvas.setDropTarget(targets[turn++ % 2]);
        week.canvas.render(&week.image, QPoint(), before | week.canvas.dropArea(),
                           QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(week.image.bits());
    }
}
BENCHMARK(BM_DragMoveFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
