// Days crowded with overlapping calendar events in the week and the day grid: the blocks
// keep their least width, and a mark counts the events left out and opens their day. The
// occurrences of a series that overlap one another take the lanes after the others'.
// The week and each day are rendered, light and dark, in English and French, at the
// standard and an accessibility size, as PNG files in the build folder's gallery/.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/BlockPainter.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/agenda/CreamSidePanel.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A day of the shown week and how many events overlap on it, from 9:00 to 10:30.
struct CrowdedDay {
    const char* day;
    int count;
    bool fitsTheWeek;
    bool fitsTheDay;
};

// The week of 10 March at 1180 by 800 leaves a day column of about 105 points, the day
// mode one of about 750; a lane keeps at most 45 at the sizes drawn here.
const std::vector<CrowdedDay> crowdedDays{
    {"2025-03-10", 2, true, true},
    {"2025-03-11", 8, false, true},
    {"2025-03-12", 100, false, false},
};

// A run of drawn pixels along a row: [from, to).
struct PixelRun {
    int from = 0;
    int to = 0;
    int width() const { return to - from; }
};

class CrowdedDayFixture : public AgendaFixture {
protected:
    ViewEnvironment env;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
    }

    // Each crowded day's events, stored at once and read in one refresh.
    void crowd() {
        for (const CrowdedDay& crowded : crowdedDays)
            for (int index = 1; index <= crowded.count; ++index) {
                StoreEvent event;
                event.calendarId = "cal-work";
                event.title = "Meeting " + std::to_string(index);
                event.start = parisTime(crowded.day, 9);
                event.end = parisTime(crowded.day, 10, 30);
                calendars->addSeries(event, {*event.start});
            }
        model->refreshAgenda();
    }

    void show(AgendaMode mode, const char* focus) {
        model->session().setAgendaMode(mode);
        model->session().setFocusDay(day(focus));
        settle();
    }

    // The week grid's paper card, behind its canvas.
    QColor paper() const { return env.color(ColorTokens::paper); }

    // The canvas alone at its size over the grid's paper.
    QImage canvasPicture(WeekCanvas& canvas) const {
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(paper());
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // The runs of pixels that differ from the paper along canvas row `y`, within day
    // column `column`.
    std::vector<PixelRun> runs(const QImage& image, const WeekCanvas& canvas, std::size_t column,
                               double y) const {
        const QColor background = paper();
        const double width = canvas.columnWidth();
        const int from = static_cast<int>(std::ceil(WeekGeometry::columnLeft(column, width)));
        const int to = static_cast<int>(WeekGeometry::columnLeft(column + 1, width));
        const int row = static_cast<int>(canvas.widgetPoint({0, y}).y());
        std::vector<PixelRun> found;
        for (int x = from; x < to; ++x) {
            const QColor pixel = image.pixelColor(x, row);
            const int difference = std::max({std::abs(pixel.red() - background.red()),
                                             std::abs(pixel.green() - background.green()),
                                             std::abs(pixel.blue() - background.blue())});
            if (difference <= 12)
                continue;
            if (!found.empty() && found.back().to == x)
                found.back().to = x + 1;
            else
                found.push_back({x, x + 1});
        }
        return found;
    }
};

class CrowdedDayTest : public CrowdedDayFixture, public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        CrowdedDayFixture::SetUp();
        env = environmentIn(GetParam());
    }

    // The least width of an event's block in the agenda, which draws its period no
    // larger than the largest size below the accessibility sizes.
    double leastEventWidth() const {
        ViewEnvironment period = env;
        period.largestSize = TextSize::xxxLarge;
        return BlockPainter(period, drawing).leastEventWidth();
    }

    // Checks a crowded day's column by its pixels: below the mark's line, one run per
    // block shown, each at least the least width; on the mark's line, the same runs and,
    // when events are left out, one more to their right. The mark counts the others.
    void checkColumn(WeekCanvas& canvas, std::size_t column, const CrowdedDay& crowded, bool fits,
                     const std::string& where) {
        const QImage image = canvasPicture(canvas);
        const double top = WeekGeometry::top(canvas.content().hours, 9 * 60);
        // The blocks are 70 high; the hour line at 10:00 lies 48 below their top.
        const std::vector<PixelRun> blocks = runs(image, canvas, column, top + 60);
        const std::vector<PixelRun> markLine = runs(image, canvas, column, top + 7);
        const auto mark =
            std::find_if(canvas.hiddenEventsMarks().begin(), canvas.hiddenEventsMarks().end(),
                         [&](const HiddenEventsMark& at) { return at.column == column; });
        // A column too narrow for a lane beside the count at its size: the mark takes it
        // and counts every event.
        if (!fits && mark != canvas.hiddenEventsMarks().end() && mark->count == crowded.count) {
            EXPECT_NEAR(mark->frame.width(),
                        WeekGeometry::columnWidth(canvas.width(), canvas.content().days.size()) -
                            WeekGeometry::blockWidthCut,
                        1)
                << where;
            return;
        }
        ASSERT_FALSE(blocks.empty()) << where;
        for (const PixelRun& run : blocks)
            EXPECT_GE(run.width(), leastEventWidth() - 1) << where << " at " << run.from;
        if (fits) {
            EXPECT_EQ(blocks.size(), static_cast<std::size_t>(crowded.count)) << where;
            EXPECT_EQ(markLine.size(), blocks.size()) << where << ": no mark";
            EXPECT_EQ(mark, canvas.hiddenEventsMarks().end()) << where;
            return;
        }
        EXPECT_LT(blocks.size(), static_cast<std::size_t>(crowded.count)) << where;
        ASSERT_EQ(markLine.size(), blocks.size() + 1) << where << ": the mark";
        EXPECT_GT(markLine.back().from, blocks.back().to) << where << ": right of the blocks";
        ASSERT_NE(mark, canvas.hiddenEventsMarks().end()) << where;
        const std::int64_t hidden = crowded.count - static_cast<std::int64_t>(blocks.size());
        EXPECT_EQ(mark->count, hidden) << where;
        EXPECT_EQ(mark->text.toStdString(),
                  env.phrases().sentence("agenda.more", {std::to_string(hidden)}))
            << where;
    }

    void save(QWidget& widget, const std::string& name) const {
        ASSERT_TRUE(saveGalleryPicture(
            galleryPicture(widget, agendaCanvas(env.scheme()), QWidget::DrawChildren),
            NORVALLE_GALLERY_DIR, name + "-" + GetParam().name));
    }
};

TEST_P(CrowdedDayTest, BlocksKeepTheirLeastWidthAndAMarkCountsTheEventsLeftOut) {
    crowd();
    auto view = makeShownView(env);
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    show(AgendaMode::week, "2025-03-12");
    save(*view, "agenda-crowded-week");
    for (std::size_t column = 0; column < crowdedDays.size(); ++column) {
        const CrowdedDay& crowded = crowdedDays[column];
        checkColumn(canvas, column, crowded, crowded.fitsTheWeek,
                    "week, " + std::to_string(crowded.count));
    }
    for (const CrowdedDay& crowded : crowdedDays) {
        show(AgendaMode::day, crowded.day);
        ASSERT_EQ(canvas.content().days.size(), 1u);
        save(*view, "agenda-crowded-day-" + std::to_string(crowded.count));
        checkColumn(canvas, 0, crowded, crowded.fitsTheDay,
                    "day, " + std::to_string(crowded.count));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CrowdedDayTest, ::testing::ValuesIn(galleryLooks()),
                         camelCasedName);

TEST_F(CrowdedDayFixture, AClickOnTheMarkOpensItsDayAndADoubleClickMakesNoEvent) {
    crowd();
    auto view = makeShownView(env);
    show(AgendaMode::week, "2025-03-12");
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    ASSERT_EQ(canvas.hiddenEventsMarks().size(), 2u) << "Tuesday's and Wednesday's";
    const HiddenEventsMark wednesday = canvas.hiddenEventsMarks().back();
    ASSERT_EQ(wednesday.column, 2u);
    const QPoint at = canvas.widgetPoint(wednesday.frame.center()).toPoint();
    EXPECT_TRUE(canvas.helpAt(wednesday.frame.center()).isEmpty()) << "no new-event hint";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_TRUE(accessible);
    ASSERT_EQ(accessible->childCount(), static_cast<int>(canvas.faces().size()) + 2);
    EXPECT_EQ(accessible->child(accessible->childCount() - 1)->text(QAccessible::Name),
              wednesday.text)
        << "the marks follow the blocks";

    QTest::mousePress(&canvas, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, at);
    EXPECT_FALSE(model->session().eventSheet()) << "a double click on the mark makes no event";

    model->session().setAgendaMode(AgendaMode::week);
    settle();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::day);
    EXPECT_EQ(model->focusedDay(), day("2025-03-12"));
}

// At every text scaling, in a window at its first width and in narrow ones, each mark of
// the events left out draws its count whole inside its frame, its words or "+N"; at the
// first width in a font no less than 70 % of its own, and at every width no smaller than
// at the usual text size (a narrow column leaves the mark the room of its count, down to
// the whole column).
TEST_F(CrowdedDayFixture, TheMarkDrawsItsCountAtEveryScaling) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    crowd();
    const double usualPoints =
        environment(TextSize::large).type().font(TextStyle::caption2, QFont::DemiBold).pointSizeF();
    for (const double scaling : {1.0, 1.25, 1.5, 2.0})
        for (const int width : {1180, 760, 600})
            for (const char* language : {"en", "fr"}) {
                const std::string where = "scaling " + std::to_string(scaling) + ", width " +
                                          std::to_string(width) + ", " + language;
                ViewEnvironment scaled = environment(textSizeForScaling(scaling));
                scaled.texts = &textsIn(language);
                auto view = makeShownView(scaled);
                view->resize(width, 800);
                show(AgendaMode::week, "2025-03-12");
                WeekCanvas& canvas = *view->weekGrid()->canvas();
                ASSERT_FALSE(canvas.hiddenEventsMarks().empty()) << where;
                // The agenda draws no larger than the largest size below the
                // accessibility sizes.
                ViewEnvironment period = scaled;
                period.largestSize = TextSize::xxxLarge;
                const double markPoints =
                    period.type().font(TextStyle::caption2, QFont::DemiBold).pointSizeF();
                canvas.setCachesBlocks(false);
                const std::vector<DrawnText> drawn = drawnTexts(canvas);
                for (const HiddenEventsMark& mark : canvas.hiddenEventsMarks()) {
                    const std::string count = std::to_string(mark.count);
                    const QRectF frame(canvas.widgetPoint(mark.frame.topLeft()), mark.frame.size());
                    const QString words =
                        QString::fromStdString(scaled.phrases().sentence("agenda.more", {count}));
                    const QString compact = QString::fromStdString(
                        scaled.phrases().sentence("agenda.moreCompact", {count}));
                    QString inside;
                    for (const DrawnText& text : drawn)
                        if (frame.adjusted(-1, -1, 1, 1).contains(text.rect)) {
                            if (!inside.isEmpty())
                                inside += ' ';
                            inside += text.text;
                        }
                    EXPECT_TRUE(inside == words || inside == compact)
                        << where << ": the mark of column " << mark.column << " draws \""
                        << inside.toStdString() << "\" in " << frame.width() << " wide";
                    if (width == 1180) {
                        EXPECT_GE(mark.font.pointSizeF(), 0.7 * markPoints - 0.01)
                            << where << ": the mark of column " << mark.column;
                    }
                    EXPECT_GE(mark.font.pointSizeF(), usualPoints - 0.01)
                        << where << ": the mark of column " << mark.column
                        << " is smaller than at the usual size";
                }
            }
}

// A red stripe, as the family calendar's events lead with; a green one, the work
// calendar's; a blue one, the holidays'.
bool stripeOf(const QColor& pixel, const QColor& calendar) {
    const auto channel = [](const QColor& color, int index) {
        return index == 0 ? color.red() : index == 1 ? color.green() : color.blue();
    };
    const int strongest = calendar.red() > 0 ? 0 : calendar.green() > 0 ? 1 : 2;
    int others = 0;
    for (int index = 0; index < 3; ++index)
        if (index != strongest)
            others = std::max(others, channel(pixel, index));
    return channel(pixel, strongest) - others > 80;
}

// Whether the run holds a stripe of the calendar's colour.
bool runHasStripe(const QImage& image, const PixelRun& run, int row, const QColor& calendar) {
    for (int x = run.from; x < run.to; ++x)
        if (stripeOf(image.pixelColor(x, row), calendar))
            return true;
    return false;
}

TEST_F(CrowdedDayFixture, ASeriesOverlappingItselfLeavesTheOtherCalendarsInSight) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    // A daily event of the family calendar lasting three years: on Wednesday, 999 of its
    // occurrences begun on earlier days and the day's own, from 8:00.
    StoreEvent series;
    series.calendarId = "cal-family";
    series.title = "Three-year stretch";
    series.start = parisTime("2025-03-12", 8);
    series.end = *series.start + std::chrono::days{1095};
    std::vector<Instant> starts;
    for (int back = 999; back >= 0; --back)
        starts.push_back(*series.start - std::chrono::days{back});
    calendars->addSeries(series, starts);
    // Beside it, two events of the work calendar and one of the holidays'.
    struct Other {
        const char* calendar;
        const char* title;
        std::int64_t hour;
        std::int64_t minute;
    };
    const std::vector<Other> others{{"cal-work", "Standup", 9, 0},
                                    {"cal-work", "Lunch", 11, 30},
                                    {"cal-holidays", "Fair", 15, 0}};
    for (const Other& other : others) {
        StoreEvent event;
        event.calendarId = other.calendar;
        event.title = other.title;
        event.start = parisTime("2025-03-12", other.hour, other.minute);
        event.end = *event.start + std::chrono::hours{1};
        calendars->addSeries(event, {*event.start});
    }
    model->refreshAgenda();
    auto view = makeShownView(env);
    const QColor family = calendarColor("#ff0000");
    // Each of Wednesday's 1,003 events is drawn or counted by a mark of its column.
    const auto drawnOrCounted = [](const WeekCanvas& canvas, std::size_t column) {
        const double width = canvas.columnWidth();
        std::int64_t events = 0;
        for (const BlockFace& face : canvas.faces())
            if (face.block.isEvent() && face.frame.x >= WeekGeometry::columnLeft(column, width) &&
                face.frame.x < WeekGeometry::columnLeft(column + 1, width))
                ++events;
        for (const HiddenEventsMark& mark : canvas.hiddenEventsMarks())
            if (mark.column == column)
                events += mark.count;
        return events;
    };

    // The week's column has room for one lane and the mark: the mark counts the other
    // calendars' events with the series' other occurrences.
    show(AgendaMode::week, "2025-03-12");
    ASSERT_TRUE(
        saveGalleryPicture(galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren),
                           NORVALLE_GALLERY_DIR, "agenda-overlapping-series-week"));
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    EXPECT_EQ(drawnOrCounted(canvas, 2), 1003);

    // The day's has room for lanes: each other event takes the lane beside the series'
    // first occurrence, and its other occurrences the lanes after, up to the mark.
    show(AgendaMode::day, "2025-03-12");
    ASSERT_TRUE(
        saveGalleryPicture(galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren),
                           NORVALLE_GALLERY_DIR, "agenda-overlapping-series-day"));
    const QImage image = canvasPicture(canvas);
    EXPECT_EQ(drawnOrCounted(canvas, 0), 1003);
    for (const Other& other : others) {
        const double y = WeekGeometry::top(canvas.content().hours,
                                           static_cast<double>(other.hour * 60 + other.minute)) +
                         30;
        const int row = static_cast<int>(canvas.widgetPoint({0, y}).y());
        const std::vector<PixelRun> drawn = runs(image, canvas, 0, y);
        ASSERT_GE(drawn.size(), 3u) << other.title << ": the series', the event's and more";
        EXPECT_TRUE(runHasStripe(image, drawn[0], row, family)) << other.title;
        EXPECT_TRUE(runHasStripe(
            image, drawn[1], row,
            calendarColor(other.calendar == std::string("cal-work") ? "#00ff00" : "#0000ff")))
            << other.title;
        EXPECT_TRUE(runHasStripe(image, drawn[2], row, family))
            << other.title << ": the series' next occurrence";
    }
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// Two bookings at 10:15 and 10:16 beside events 10:14-10:16 and 10:15-10:45, drawn in the
// day: at 10:55, past both events, the two bookings stand as two blocks side by side, and
// at 10:25 the long event stands beside them, hidden by neither.
TEST_F(CrowdedDayFixture, OverlappingBookingsAreBothDrawn) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    addEvent("Short", parisTime("2025-03-17", 10, 14), parisTime("2025-03-17", 10, 16));
    addEvent("Long", parisTime("2025-03-17", 10, 15), parisTime("2025-03-17", 10, 45));
    Tracker first = appointment("t-first");
    first.title = "Passport";
    Tracker second = appointment("t-second");
    second.title = "Optician";
    store(first);
    store(second);
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "10:15"), "t-first"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "10:16"), "t-second"));
    model->refreshAgenda();
    auto view = makeShownView(env);
    show(AgendaMode::day, "2025-03-17");
    ASSERT_TRUE(
        saveGalleryPicture(galleryPicture(*view, agendaCanvas(env.scheme()), QWidget::DrawChildren),
                           NORVALLE_GALLERY_DIR, "agenda-overlapping-bookings-day"));
    WeekCanvas& canvas = *view->weekGrid()->canvas();
    const QImage image = canvasPicture(canvas);
    const double y = WeekGeometry::top(canvas.content().hours, 10 * 60 + 55);
    const std::vector<PixelRun> found = runs(image, canvas, 0, y);
    ASSERT_GE(found.size(), 2u) << "both bookings are drawn";
    EXPECT_GT(found.back().from, found.front().to) << "side by side";
    EXPECT_GT(found.front().from, canvas.columnWidth() * 0.2) << "right of the events";

    // At 10:25 the event 10:15-10:45 in its second lane stands left of both bookings, the
    // short one (drawn at its least height) in the first.
    const double during = WeekGeometry::top(canvas.content().hours, 10 * 60 + 25);
    const int row = static_cast<int>(canvas.widgetPoint({0, during}).y());
    const std::vector<PixelRun> beside = runs(image, canvas, 0, during);
    ASSERT_EQ(beside.size(), 4u) << "both events and both bookings";
    EXPECT_TRUE(runHasStripe(image, beside[1], row, calendarColor("#00ff00"))) << "the long one";
    EXPECT_GE(beside[2].from, found.front().from) << "the bookings in their lanes";
    for (const HiddenEventsMark& mark : canvas.hiddenEventsMarks())
        ADD_FAILURE() << "nothing is left out of a column this wide: " << mark.count;
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// A week in a narrow canvas, at the text scalings of 1.0 and 2.0: on Wednesday a booking
// at 9:00 over eight events, on Thursday one over a daily audit lasting 26 hours, whose
// Wednesday occurrence runs into Thursday's, and on Friday one at 14:00 over a single
// call. The booking keeps its least width with its title in sight, the marks draw their
// counts whole, and Thursday's audit is counted by a mark by 9:00, where it starts,
// apart from the mark of Wednesday's tail at the top of the grid. Friday's call is drawn
// beside the booking or, where the column holds no event beside it (at 2.0), counted by
// a mark at 14:00.
TEST_F(CrowdedDayFixture, ABookingKeepsItsLeastWidthBesideTheMarkAndEachMarkStandsAtItsEvents) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    for (int index = 1; index <= 8; ++index)
        addEvent(("Meeting " + std::to_string(index)).c_str(), parisTime("2025-03-19", 9),
                 parisTime("2025-03-19", 10, 30));
    StoreEvent audit;
    audit.calendarId = "cal-work";
    audit.title = "Audit";
    audit.start = parisTime("2025-03-19", 9);
    audit.end = *audit.start + std::chrono::hours{26};
    calendars->addSeries(audit, {*audit.start, *audit.start + std::chrono::days{1}});
    addEvent("Call", parisTime("2025-03-21", 14), parisTime("2025-03-21", 15, 30));
    // Each booking, its day, its time and its column.
    struct Booked {
        const char* id;
        const char* day;
        const char* time;
        int hour;
        std::size_t column;
    };
    const std::vector<Booked> bookings{{"t-wed", "2025-03-19", "09:00", 9, 2},
                                       {"t-thu", "2025-03-20", "09:00", 9, 3},
                                       {"t-fri", "2025-03-21", "14:00", 14, 4}};
    for (const Booked& booking : bookings) {
        Tracker booked = appointment(booking.id);
        booked.title = "Passport";
        store(booked);
        ASSERT_TRUE(model->applyAction(Action::book(day(booking.day), booking.time), booking.id));
    }
    model->refreshAgenda();
    for (const double scaling : {1.0, 2.0}) {
        const std::string where = "scaling " + std::to_string(scaling);
        env = environment(textSizeForScaling(scaling));
        ViewEnvironment period = env;
        period.largestSize = TextSize::xxxLarge;
        const double leastWidth = BlockPainter(period, drawing).leastEventWidth();
        auto view = makeShownView(env);
        show(AgendaMode::week, "2025-03-19");
        // Narrower than the window's least width leaves it: 55 a day column.
        WeekCanvas& canvas = *view->weekGrid()->canvas();
        canvas.setMaximumWidth(static_cast<int>(WeekGeometry::gutter) + 7 * 55);
        settle();
        ASSERT_LT(canvas.columnWidth(), 60) << where;
        canvas.setCachesBlocks(false);
        const std::vector<DrawnText> drawn = drawnTexts(canvas);
        const QImage image = canvasPicture(canvas);
        ASSERT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR,
                                       "agenda-narrow-week-bookings-" +
                                           std::to_string(int(scaling * 100))));
        const double nine = WeekGeometry::top(canvas.content().hours, 9 * 60);
        const auto widgetFrame = [&](const QRectF& frame) {
            return QRectF(canvas.widgetPoint(frame.topLeft()), frame.size());
        };
        // The marks of each column, as drawn: their texts and where they stand.
        std::map<std::size_t, std::vector<std::pair<double, QString>>> marks;
        for (const HiddenEventsMark& mark : canvas.hiddenEventsMarks()) {
            const QRectF frame = widgetFrame(mark.frame);
            QString inside;
            for (const DrawnText& text : drawn)
                if (frame.adjusted(-1, -1, 1, 1).contains(text.rect))
                    inside += text.text;
            marks[mark.column].push_back({mark.frame.y(), inside});
        }
        for (const Booked& booked : bookings) {
            const std::size_t column = booked.column;
            const std::string at = where + ", column " + std::to_string(column);
            const auto booking = std::find_if(
                canvas.faces().begin(), canvas.faces().end(), [&](const BlockFace& face) {
                    return !face.block.isEvent() &&
                           face.frame.x >= WeekGeometry::columnLeft(column, canvas.columnWidth()) &&
                           face.frame.x <
                               WeekGeometry::columnLeft(column + 1, canvas.columnWidth());
                });
            ASSERT_NE(booking, canvas.faces().end()) << at;
            // Below the marks' line, the booking is the rightmost run of the column.
            const double start = WeekGeometry::top(canvas.content().hours, booked.hour * 60);
            const std::vector<PixelRun> below = runs(image, canvas, column, start + 42);
            ASSERT_FALSE(below.empty()) << at;
            EXPECT_GE(below.back().width(), leastWidth - 1) << at << ": the booking's width";
            // Its title, or its first letter, is drawn clear of every mark.
            const QRectF bookingFrame = widgetFrame(QRectF(
                booking->frame.x, booking->frame.y, booking->frame.width, booking->frame.height));
            bool titleInSight = false;
            for (const DrawnText& text : drawn) {
                if (!bookingFrame.contains(text.rect.center()) || !text.text.startsWith('P'))
                    continue;
                bool covered = false;
                for (const HiddenEventsMark& mark : canvas.hiddenEventsMarks())
                    covered = covered || widgetFrame(mark.frame).intersects(text.rect);
                titleInSight = titleInSight || !covered;
            }
            EXPECT_TRUE(titleInSight) << at << ": the booking's title";
        }
        EXPECT_EQ(marks[2].size(), 1u) << where;
        EXPECT_EQ(marks[2].front().second, "+9") << where << ": the meetings and the audit";
        ASSERT_EQ(marks[3].size(), 2u) << where;
        EXPECT_EQ(marks[3][0], (std::pair<double, QString>{0, "+1"}))
            << where << ": Wednesday's audit, at the top";
        EXPECT_EQ(marks[3][1].second, "+1") << where << ": Thursday's audit";
        EXPECT_GE(marks[3][1].first, nine) << where << ": Thursday's audit from 9:00";
        EXPECT_LT(marks[3][1].first, nine + WeekGeometry::hourHeight / 2) << where;

        // Friday's call: its stripe in sight left of the booking, or the call counted.
        const double two = WeekGeometry::top(canvas.content().hours, 14 * 60);
        const int callRow = static_cast<int>(canvas.widgetPoint({0, two + 42}).y());
        const std::vector<PixelRun> beside = runs(image, canvas, 4, two + 42);
        ASSERT_FALSE(beside.empty()) << where;
        const bool callDrawn = std::any_of(beside.begin(), beside.end(), [&](const PixelRun& run) {
            return runHasStripe(image, run, callRow, calendarColor("#00ff00"));
        });
        if (scaling > 1) {
            EXPECT_FALSE(callDrawn) << where << ": no sliver of the call beside the booking";
            ASSERT_EQ(marks[4].size(), 1u) << where;
            EXPECT_EQ(marks[4][0].second, "+1") << where << ": the call";
            EXPECT_GE(marks[4][0].first, two) << where << ": counted from 14:00";
            EXPECT_LT(marks[4][0].first, two + WeekGeometry::hourHeight) << where;
        } else {
            const auto booking = std::find_if(
                canvas.faces().begin(), canvas.faces().end(), [](const BlockFace& face) {
                    return face.block.appointment() &&
                           face.block.appointment()->trackerId == "t-fri";
                });
            ASSERT_NE(booking, canvas.faces().end()) << where;
            const int bookingLeft = static_cast<int>(canvas.widgetPoint({booking->frame.x, 0}).x());
            EXPECT_TRUE(runHasStripe(image, {beside.front().from, bookingLeft}, callRow,
                                     calendarColor("#00ff00")))
                << where << ": the call's stripe left of the booking";
            EXPECT_TRUE(marks[4].empty()) << where << ": nothing left out on Friday";
        }
    }
}

} // namespace
} // namespace norvalle
