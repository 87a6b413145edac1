/*
 * Builds a week grid, or a canvas or painter on its own, from the fixture's model, and checks what
 * a user would meet: pixels, block frames, spoken labels, tooltips, lanes and the area a drag
 * repaints. weekInput() supplies the days, hours and a function that gives a day's blocks. Once a
 * shown grid has been laid out, the tests read the canvas's faces or paint it into an image with
 * picture(). Layout may settle after show(), so they wait for a width or a face count before
 * measuring. Many numbers rest on one geometry: a 46 pixel gutter, then seven day columns.
 */
#include "app/agenda/WeekCanvas.hpp"

#include "app/agenda/BandView.hpp"
#include "app/agenda/BlockPainter.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/GridBlocks.hpp"
#include "app/agenda/KeptGhost.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/agenda/WholeDayBar.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/presentation/BlockResource.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>

namespace norvalle {
namespace {

class WeekCanvasTest : public AgendaFixture {
protected:
    // Widgets built with this share its look, so a test can change the text size or colour scheme
    // through env.look after building them and see them follow.
    ViewEnvironment env;

    void SetUp() override {
        // The base set-up comes first because environment() belongs to the fixture it prepares.
        AgendaFixture::SetUp();
        env = environment();
    }

    // The week of Monday 10 March 2025, today the Saturday, hours 8 to 20.
    WeekGrid::Input weekInput(std::function<std::vector<GridBlock>(CalendarDate)> blocks = {}) {
        WeekGrid::Input input;
        for (int offset = 0; offset < 7; ++offset)
            input.days.push_back(day("2025-03-10").addingDays(offset));
        input.today = day("2025-03-15");
        input.hours = {8, 20};
        // Left empty by default, which gives a week without blocks.
        input.blocks = std::move(blocks);
        return input;
    }

    static QImage picture(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // Leaving out DrawWindowBackground keeps the widget's own background from covering the
        // white fill, so an untinted column can be compared with pure white.
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

// Start and end are minutes since midnight, so 9 * 60 is 09:00. The remaining fields keep their
// defaults, and tests that need another kind set it afterwards.
GridBlock eventAt(const char* id, const char* title, std::int64_t start, std::int64_t end) {
    GridBlock block;
    block.id = id;
    block.title = title;
    block.start = WallTime{start};
    block.end = WallTime{end};
    return block;
}

// Twelve hours of 48 pixels make 576. The colours are compared by their lean towards red or blue
// rather than by exact value, so a change of shade within the same hue does not break the test.
TEST_F(WeekCanvasTest, TheCanvasIsTheHoursHighAndTodayTakesThePetrolTintEvenOnASaturday) {
    WeekGrid grid(*model, env, drawing);
    // The canvas should end up 746 wide, which is the gutter of 46 and seven columns of 100. The
    // scroll bar's width is added because it takes its room from the grid.
    grid.resize(746 + 2 + grid.scrollArea()->verticalScrollBar()->sizeHint().width(), 700);
    grid.setInput(weekInput());
    grid.show();
    WeekCanvas& canvas = *grid.canvas();
    // Until the canvas is wider than its gutter the columns have no width, and the sample points
    // below would all fall together.
    ASSERT_TRUE(testing::waitUntil([&] { return canvas.width() > 46; }));
    EXPECT_EQ(canvas.hoursHeight(), 576);
    EXPECT_EQ(canvas.height(), 576 + 10 + 12) << "the scroll content";
    const QImage image = picture(canvas);
    const double column = canvas.columnWidth();
    const auto tintAt = [&](int dayIndex) {
        // Samples the middle of a column: with columns of 100, day 5 is read at x 46 + 500 + 50 =
        // 596. The y of 40 lies between the lines of 8:00 at 10 and 9:00 at 58, so no hour line is
        // hit.
        return image.pixelColor(static_cast<int>(46 + column * dayIndex + column / 2), 40);
    };
    const QColor saturday = tintAt(5);
    const QColor sunday = tintAt(6);
    const QColor friday = tintAt(4);
    EXPECT_EQ(friday, QColor(Qt::white)) << "a weekday without tint";
    EXPECT_NE(saturday, sunday) << "today's Saturday is not tinted as a weekend";
    EXPECT_LT(saturday.red(), saturday.blue()) << "petrol leans to blue";
    EXPECT_GT(sunday.red(), sunday.blue()) << "cream leans to red";
    EXPECT_EQ(grid.header()->weekdayText(day("2025-03-10")), "MON");
}

// The title looks like markup on purpose: it must reach the accessible name letter for letter. The
// canvas is one widget, so its block is offered to assistive tools as an accessible child.
TEST_F(WeekCanvasTest, BlocksAreSpokenByTheirLabelsAndTitlesStayPlainText) {
    WeekGrid grid(*model, env, drawing);
    grid.resize(800, 700);
    grid.setInput(weekInput([](CalendarDate date) {
        if (date != CalendarDate::parse("2025-03-11"))
            return std::vector<GridBlock>{};
        return std::vector<GridBlock>{eventAt("e1", "<b>x</b>", 9 * 60, 10 * 60)};
    }));
    grid.show();
    WeekCanvas& canvas = *grid.canvas();
    ASSERT_TRUE(testing::waitUntil([&] { return canvas.width() > 46; }));
    ASSERT_EQ(canvas.faces().size(), 1u);
    const BlockFrame& frame = canvas.faces()[0].frame;
    // faceAt() points into the list faces() returns, so the addresses can be compared. Four pixels
    // left of the frame belongs to no face.
    EXPECT_EQ(canvas.faceAt({frame.x + 2, frame.y + 2}), &canvas.faces()[0]);
    EXPECT_EQ(canvas.faceAt({frame.x - 4, frame.y + 2}), nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_TRUE(accessible);
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name).toStdString(),
              "<b>x</b>, " + englishTexts().dates().timeText("09:00"));
}

// A title of 4,000 letters (what the agenda keeps of a longer one) is drawn as its first
// fifteen words are: two lines and the ellipsis, the rest never laid out.
TEST_F(WeekCanvasTest, ALongTitleIsDrawnAsItsFirstWordsAre) {
    std::string words;
    while (words.size() < 4000)
        words += "Meeting ";
    // Both pictures come from a fresh grid of the same size, so the title is the one difference
    // between them. The blocks function refers to the title by reference, which holds because the
    // grid is destroyed before the call returns.
    auto drawn = [&](const std::string& title) {
        WeekGrid grid(*model, env, drawing);
        grid.resize(800, 700);
        grid.setInput(weekInput([&](CalendarDate date) {
            if (date != CalendarDate::parse("2025-03-11"))
                return std::vector<GridBlock>{};
            return std::vector<GridBlock>{eventAt("e1", title.c_str(), 9 * 60, 10 * 60)};
        }));
        grid.show();
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // lambda must return an image.
        EXPECT_TRUE(testing::waitUntil([&] { return grid.canvas()->width() > 46; }));
        return picture(*grid.canvas());
    };
    // The long title is 500 repeats of an eight letter word, and 120 letters are exactly 15 of
    // them, so the cut falls between words.
    EXPECT_EQ(drawn(words), drawn(words.substr(0, 120)));
}

TEST_F(WeekCanvasTest, NewInputKeepsTheScrollPositionAndALargerTextMeasuresLargerLines) {
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    WeekGrid grid(*model, env, drawing);
    // A height of 300 is well below the 598 of the scroll content, which leaves enough range to
    // scroll to 200.
    grid.resize(800, 300);
    grid.setInput(weekInput([this](CalendarDate date) { return gridBlocks(*model, date); }));
    grid.show();
    ASSERT_TRUE(testing::waitUntil([&] { return grid.canvas()->width() > 46; }));
    ASSERT_EQ(grid.canvas()->faces().size(), 1u);
    EXPECT_EQ(grid.canvas()->faces()[0].spokenLabel,
              appointmentSpokenLabel(*model, englishTexts(), grid.canvas()->faces()[0].block));
    QScrollBar* bar = grid.scrollArea()->verticalScrollBar();
    bar->setValue(200);
    // Kept to prove that the second setInput() reuses the canvas; a rebuilt one would lose
    // whatever state it held.
    WeekCanvas* canvas = grid.canvas();
    grid.setInput(weekInput([this](CalendarDate date) { return gridBlocks(*model, date); }));
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(grid.canvas(), canvas) << "updated in place";

    // A copy of the number, taken before the look changes. No new input follows, so the canvas
    // itself must measure its lines and frames again, and the block must grow to hold a title line
    // and 8 pixels more.
    const double before = canvas->lines().titleLine;
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility3));
    EXPECT_GT(canvas->lines().titleLine, before);
    EXPECT_GE(canvas->faces()[0].frame.height, canvas->lines().titleLine + 8);
}

// The hour labels of a large text in the English twelve-hour clock are drawn whole in the
// gutter: "10 AM" keeps both its digits, where a label running off the canvas's leading
// edge would lose the first and draw no wider than "9 AM".
TEST_F(WeekCanvasTest, TheHourLabelsOfALargeTextFitTheGutter) {
    // A fixed size of 11 points keeps the result independent of the font size set on the machine
    // that runs the test.
    QFont desktop = QGuiApplication::font();
    desktop.setPointSizeF(11);
    env.look->setType(TypeScale(desktop, TextSize::xxxLarge));
    WeekGrid grid(*model, env, drawing);
    grid.resize(800, 700);
    grid.setInput(weekInput());
    grid.show();
    WeekCanvas& canvas = *grid.canvas();
    ASSERT_TRUE(testing::waitUntil([&] { return canvas.width() > 46; }));
    const QImage image = picture(canvas);
    // The width of the ink drawn in the gutter along the hour's line.
    const auto labelWidth = [&](int hour) {
        // The canvas begins 10 pixels above its first hour, so 9:00 lies at 10 + 48 = 58 and rows
        // 51 to 66 are searched. Stopping at x 39 keeps the columns, which start at 46, out of the
        // count.
        const int line = 10 + (hour - 8) * 48;
        // Start values that no ink can leave in place: if nothing dark is found the width is -1 -
        // 46 + 1 = -46, and the check for drawn labels fails.
        int first = 46;
        int last = -1;
        for (int y = line - 7; y < line + 9; ++y)
            for (int x = 0; x < 40; ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return last - first + 1;
    };
    ASSERT_GT(labelWidth(9), 10) << "the labels are drawn";
    // A second digit must add more than 3 pixels. A label cut at the left edge would come out
    // about as wide as that of 9 and fail.
    for (int hour : {10, 11})
        EXPECT_GT(labelWidth(hour), labelWidth(9) + 3) << "the label of " << hour << " is cut";
}

// Lines are counted from the laid out document, not guessed from the title's length, so the same
// title can count differently at another width. The count stops at two, as the 30 pixel case
// shows.
TEST_F(WeekCanvasTest, ATitleThatWrapsInItsLayoutCountsTwoLines) {
    const BlockPainter painter(env, drawing);
    const BlockLineHeights lines{QFontMetricsF(env.type().font(TextStyle::caption)).height(), 13,
                                 1};
    GridBlock block = eventAt("e", "Standup", 9 * 60, 10 * 60);
    EXPECT_EQ(BlockPainter::titleLines(*painter.titleDocument(block, 200, 1), lines), 1);
    block.title = "Quarterly planning with the whole design team";
    EXPECT_EQ(BlockPainter::titleLines(*painter.titleDocument(block, 120, 1), lines), 2);
    EXPECT_EQ(BlockPainter::titleLines(*painter.titleDocument(block, 30, 1), lines), 2)
        << "more lines still count as two";
    block.title = "<b>x</b>";
    EXPECT_EQ(painter.titleDocument(block, 200, 1)->toPlainText(), "<b>x</b>");
}

// A block too small for its title ends it with "…" and shows it whole as its tooltip; a
// completion's tooltip says too that it moves by dragging.
TEST_F(WeekCanvasTest, ABlockThatCutsItsTitleShowsItWholeAsItsTooltip) {
    const std::string longTitle = "Quarterly review of the household budget with the adviser";
    const auto doneAt = [](const char* id, const std::string& title, std::int64_t start) {
        GridBlock block = eventAt(id, title.c_str(), start, start + 60);
        // The slot repeats the block's id, title and start. Being a DoneSlot is what makes the
        // tooltip add the hint about moving.
        block.kind =
            DoneSlot{"t-ficus",      id, title, "home", false, CalendarDate::parse("2025-03-11"),
                     WallTime{start}};
        return block;
    };
    // A half hour is 24 pixels high, too little for the long title, while "Standup" fits its hour.
    // The completions repeat the pair, so both reasons for a tooltip are met apart and together.
    const std::vector<GridBlock> onTuesday{
        eventAt("cut", longTitle.c_str(), 9 * 60, 9 * 60 + 30),
        eventAt("fits", "Standup", 11 * 60, 12 * 60),
        doneAt("done-cut", longTitle, 14 * 60),
        doneAt("done-fits", "Ficus", 16 * 60),
    };
    WeekGrid grid(*model, env, drawing);
    grid.resize(746 + 2 + grid.scrollArea()->verticalScrollBar()->sizeHint().width(), 900);
    grid.setInput(weekInput([&](CalendarDate date) {
        return date == CalendarDate::parse("2025-03-11") ? onTuesday : std::vector<GridBlock>{};
    }));
    grid.show();
    WeekCanvas& canvas = *grid.canvas();
    ASSERT_TRUE(testing::waitUntil([&] { return canvas.faces().size() == 4; }));
    const QString hint = env.text("card.dragLabelMove");
    const std::map<std::string, QString> expected{
        {"cut", QString::fromStdString(longTitle)},
        {"fits", QString()},
        {"done-cut", QString::fromStdString(longTitle) + '\n' + hint},
        {"done-fits", hint},
    };
    for (const BlockFace& face : canvas.faces()) {
        const QPointF middle(face.frame.x + face.frame.width / 2,
                             face.frame.y + face.frame.height / 2);
        const QString& help = expected.at(face.block.id);
        EXPECT_EQ(canvas.helpAt(middle), help) << face.block.id;
        // An empty help would prove nothing below, since every text contains the empty string.
        if (help.isEmpty())
            continue;
        // helpAt() takes a canvas point, but a help event carries widget coordinates, so the point
        // is converted first.
        const QPoint local = canvas.widgetPoint(middle).toPoint();
        QHelpEvent event(QEvent::ToolTip, local, canvas.mapToGlobal(local));
        QApplication::sendEvent(&canvas, &event);
        // Looks for the first line alone: the title where it was cut, otherwise the hint.
        EXPECT_TRUE(QToolTip::text().contains(help.split('\n').front())) << face.block.id;
        QToolTip::hideText();
    }
}

TEST_F(WeekCanvasTest, TheLanesShowOnlyWithSomethingToShowAndLineTheirDaysUpWithTheHeader) {
    WeekGrid grid(*model, env, drawing);
    grid.resize(746 + 2 + grid.scrollArea()->verticalScrollBar()->sizeHint().width(), 600);
    grid.setInput(weekInput());
    grid.show();
    EXPECT_FALSE(grid.floatingLane()->isVisible());
    EXPECT_FALSE(grid.wholeDayLane()->isVisible());

    addEvent("Holiday", parisTime("2025-03-11", 0), parisTime("2025-03-12", 23, 59), true);
    // The input carries no whole-day event, so the bar must come from the model, where "Holiday"
    // was just added for Tuesday and Wednesday.
    WeekGrid::Input input = weekInput();
    Tracker ficus = task("t-ficus");
    AgendaBand band;
    band.trackerId = "t-ficus";
    // Day indexes count from Monday as 0, so the band runs from Wednesday to Friday, both
    // included.
    band.first = 2;
    band.last = 4;
    input.bands = {{ficus, band}};
    grid.setInput(std::move(input));
    ASSERT_TRUE(testing::waitUntil([&] { return grid.floatingLane()->isVisible(); }));
    ASSERT_TRUE(grid.wholeDayLane()->isVisible());
    ASSERT_EQ(grid.wholeDayLane()->bars().size(), 1U);
    ASSERT_TRUE(testing::waitUntil([&] { return grid.wholeDayLane()->columnWidth() == 100; }));
    // Tuesday is column 1, hence 46 + 100 = 146.
    EXPECT_EQ(grid.wholeDayLane()->bars().front()->geometry().x(), 146) << "under Tuesday";
    EXPECT_EQ(grid.floatingLane()->dayWidth(), 100);
    // 600 / 4 is 150, and 150 / 22 is 6.8, which is rounded down to whole rows.
    EXPECT_EQ(grid.floatingLane()->input().rows, 6) << "a quarter of 600 in rows of 22";
    const BandView* shown = grid.floatingLane()->bandViews().front();
    // A band's view reaches beyond the painted band by the outset, which is added back here. The
    // band then starts 3 pixels inside Wednesday's column: 46 + 200 + 3 = 249.
    EXPECT_EQ(shown->geometry().x() + static_cast<int>(BandPainter::outset), 249);

    grid.setWholeDayTarget(day("2025-03-12"));
    EXPECT_TRUE(grid.header()->isLit(day("2025-03-12")));
    grid.setWholeDayTarget(std::nullopt);
    EXPECT_FALSE(grid.header()->isLit(day("2025-03-12")));
}

TEST_F(WeekCanvasTest, TheAreaADragRepaintsIsItsGhostAndItsTipAlone) {
    WeekCanvas canvas(env, drawing);
    canvas.resize(746, 600);
    WeekGrid::Input week = weekInput();
    WeekCanvas::Content content;
    // Copied, not moved, because the drop targets below still read their dates from the week.
    content.days = week.days;
    content.hours = week.hours;
    canvas.setContent(std::move(content));
    canvas.setDropMinutes(60);
    EXPECT_TRUE(canvas.dropArea().isEmpty()) << "no drag";

    const auto at = [&](std::size_t column, std::int64_t minute, QPointF point) {
        return WeekCanvas::DropTarget{
            {column, week.days[column], WallTime{minute}}, WeekDrop::plan, point, "Ficus", "home"};
    };
    canvas.setDropTarget(at(1, 600, {160, 100}));
    const QRegion area = canvas.dropArea();
    // The ghost stands in Tuesday's column, which starts at 146, with 3 pixels free on either
    // side: 100 - 6 = 94. dropArea() is in widget coordinates, so spaceAbove is added here and to
    // the tip's rectangle.
    const QRect ghost = QRectF(146 + 3, 100 + WeekCanvas::spaceAbove, 94, 46).toAlignedRect();
    EXPECT_TRUE(area.contains(ghost));
    ASSERT_TRUE(canvas.tipRect());
    EXPECT_TRUE(area.contains(canvas.tipRect()->translated(0, WeekCanvas::spaceAbove).toRect()));
    // The bounding rectangle is measured, so two small pieces far apart would fail as well. The
    // limit is 44,760 square pixels.
    EXPECT_LT(area.boundingRect().width() * area.boundingRect().height(), 746 * 600 / 10)
        << "a small part of the canvas";
    canvas.setDropTarget(std::nullopt);
    EXPECT_TRUE(canvas.dropArea().isEmpty());
}

TEST_F(WeekCanvasTest, TheKeptGhostIsTheGhostAsPaintedAndFollowsTheLook) {
    const LandingThing ficus{"Water the ficus", "home", false};
    const QRectF rect(10, 10, 120, 46);
    const auto direct = [&] {
        QImage image(160, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintDropGhost(painter, env, drawing, rect, ficus);
        return image;
    };
    // One object serves both calls of fromKept(), so the second finds a ghost kept from the light
    // scheme and must not reuse it.
    KeptGhost kept;
    const auto fromKept = [&] {
        QImage image(160, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        kept.paint(painter, env, drawing, rect, ficus);
        return image;
    };
    // Antialiased edges blend in another order: a few levels apart at most.
    const QImage light = fromKept();
    EXPECT_LE(largestDifference(light, direct()), 4);
    env.look->setScheme(ColorScheme::dark);
    const QImage dark = fromKept();
    EXPECT_GT(largestDifference(dark, light), 40) << "a new look paints anew";
    // direct() paints again under the dark scheme, so this compares dark with dark.
    EXPECT_LE(largestDifference(dark, direct()), 4);
}

} // namespace
} // namespace norvalle
