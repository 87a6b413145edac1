#include "app/screens/MonthGrid.hpp"

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/BandView.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/DayItemRow.hpp"
#include "app/screens/DayItems.hpp"
#include "app/screens/WeekRow.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/agenda/CreamSidePanel.hpp"
#include "tests/support/CutTexts.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/TestTexts.hpp"

#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>
#include <set>

namespace norvalle {
namespace {

class MonthGridTest : public AgendaFixture {
protected:
    std::unique_ptr<MonthGrid> grid(const ViewEnvironment& env) {
        model->session().setAgendaMode(AgendaMode::month);
        auto made = std::make_unique<MonthGrid>(*model, env, drawing);
        made->resize(980, 640);
        made->show();
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        return made;
    }

    // The agenda in its month mode in a window of this size, less the sidebar at its ideal
    // width and the menu bar, a cream panel standing in for the pile.
    struct MonthInWindow {
        std::unique_ptr<AgendaView> view;
        MonthGrid* grid = nullptr;
    };
    MonthInWindow monthInWindow(const ViewEnvironment& env, QSize window) {
        model->session().setAgendaMode(AgendaMode::month);
        MonthInWindow shown;
        AgendaView::Factories parts{[&env](QWidget* parent) {
                                        return new CreamSidePanel(env.color(ColorTokens::cream),
                                                                  parent);
                                    },
                                    [&env, &shown, this](QWidget* parent) {
                                        shown.grid = new MonthGrid(*model, env, drawing, parent);
                                        return shown.grid;
                                    },
                                    {}};
        shown.view = std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing, parts);
        const double sidebar = std::min(env.type().scaled(210), 320.0);
        shown.view->resize(window.width() - static_cast<int>(sidebar), window.height() - 30);
        shown.view->show();
        settle();
        return shown;
    }

    // The week of 24 March holds a band (the ficus is due on the 28th) over whole-day events,
    // two of them on the 26th; other days hold a completion, events and a booking.
    void fillMonth() {
        store(appointment("t-dentist"));
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
        store(task("t-ficus"), {ActionFixture::doneOn("o-ficus", "2025-03-11", "2025-03-11")});
        addEvent("Standup", parisTime("2025-03-12", 9), parisTime("2025-03-12", 10));
        addEvent("Design review", parisTime("2025-03-12", 9, 30), parisTime("2025-03-12", 11));
        addEvent("Fair", parisTime("2025-03-26", 0), parisTime("2025-03-26", 23, 59), true);
        addEvent("Holiday", parisTime("2025-03-26", 0), parisTime("2025-03-26", 23, 59), true);
        addEvent("Market", parisTime("2025-03-29", 0), parisTime("2025-03-29", 23, 59), true);
    }

    // The week of 10 March crowded with things: two events each day, a holiday from the
    // Wednesday to the Tuesday after, four things done a month before whose bands run over
    // the week, and two whose bands start on the Sunday.
    void fillCrowdedWeek() {
        for (int offset = 0; offset < 7; ++offset) {
            const std::string date = day("2025-03-10").addingDays(offset).description();
            addEvent("Standup", parisTime(date.c_str(), 9), parisTime(date.c_str(), 9, 30));
            addEvent("Review", parisTime(date.c_str(), 14), parisTime(date.c_str(), 15));
        }
        addEvent("Holiday", parisTime("2025-03-12", 0), parisTime("2025-03-18", 23, 59), true);
        const struct {
            const char* id;
            const char* title;
            const char* done;
        } things[] = {
            {"t-kettle", "Descale the kettle", "2025-02-10"},
            {"t-cellar", "Air the cellar", "2025-02-11"},
            {"t-tyres", "Check the tyres", "2025-02-12"},
            {"t-filter", "Change the filter", "2025-02-13"},
            {"t-bins", "Clean the bins", "2025-02-16"},
            {"t-gutter", "Clear the gutter", "2025-02-16"},
        };
        for (const auto& thing : things) {
            Tracker tracker = task(thing.id);
            tracker.title = thing.title;
            const std::string occurrence = std::string("o-") + thing.id;
            store(tracker, {ActionFixture::doneOn(occurrence.c_str(), thing.done, thing.done)});
        }
    }

    // The grid drawn at one pixel a point, as the window shows it.
    static QImage drawn(MonthGrid& grid, ColorScheme scheme) {
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(agendaCanvas(scheme));
        grid.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // The one-pixel lines across a line of the picture from `left` to `right`: pixels
    // unlike both their neighbours, as the day separators are drawn.
    static std::vector<int> linesAlong(const QImage& image, int y, int left, int right) {
        std::vector<int> found;
        for (int x = std::max(left, 1); x <= right && x + 1 < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(x - 1, y) &&
                image.pixel(x, y) != image.pixel(x + 1, y))
                found.push_back(x);
        return found;
    }

    // Whether a pixel stands out from the background as text does.
    static bool isInk(QRgb pixel, QRgb background) {
        return std::abs(qGray(pixel) - qGray(background)) > 60;
    }

    // The middle of the ink in the rectangle, or -1 without ink.
    static double inkMiddle(const QImage& image, const QRect& area, QRgb background) {
        int first = -1;
        int last = -1;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (isInk(image.pixel(x, y), background)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return first < 0 ? -1 : (first + last) / 2.0;
    }

    static GridBand band(std::string id, std::int64_t row) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = "Band " + id;
        GridBand made{std::move(tracker), AgendaBand{}};
        made.source.trackerId = std::move(id);
        made.source.row = row;
        made.source.first = 1;
        made.source.last = 3;
        return made;
    }
};

TEST_F(MonthGridTest, TheMonthShowsWholeWeeksUnderUpperCasedWeekdayNames) {
    const auto shown = grid(environment());
    EXPECT_THAT(shown->weekdayTexts(),
                ::testing::ElementsAre("MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"));
    const std::vector<WeekRow*> weeks = shown->shownWeeks();
    ASSERT_EQ(weeks.size(), 6u) << "24 February to 6 April";
    const DayCell* first = weeks.front()->cells().front();
    EXPECT_EQ(first->day().day, day("2025-02-24"));
    EXPECT_FALSE(first->day().inMonth);
    const DayCell* today = weeks[2]->cells()[4];
    EXPECT_EQ(today->day().day, day("2025-03-14"));
    EXPECT_TRUE(today->day().inMonth);
    EXPECT_TRUE(today->day().isToday);
    EXPECT_EQ(today->dayButton()->text(), "14");

    ViewEnvironment french = environment();
    french.texts = &frenchTexts();
    EXPECT_EQ(MonthGrid::weekdayText(french, day("2025-03-10")), "LUN.");
}

TEST_F(MonthGridTest, TheWeeksFollowTheFocusedMonthInPlace) {
    const auto shown = grid(environment());
    WeekRow* firstWeek = shown->shownWeeks().front();
    model->shiftPeriod(1);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const std::vector<WeekRow*> weeks = shown->shownWeeks();
    ASSERT_EQ(weeks.size(), 5u) << "31 March to 4 May";
    EXPECT_EQ(weeks.front(), firstWeek) << "rows are kept, not remade";
    EXPECT_EQ(weeks.front()->cells().front()->day().day, day("2025-03-31"));
    EXPECT_FALSE(weeks.front()->cells().front()->day().inMonth);
}

TEST_F(MonthGridTest, BandsReserveTheirRowsInTheDaysTheyCoverOnly) {
    WeekRow row(*model, environment(), drawing);
    row.resize(700, 118);
    row.show();
    std::vector<CalendarDate> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(day("2025-03-10").addingDays(i));
    row.setWeek({days, 3, day("2025-03-14"), {band("a", 0), band("b", 1)}});
    std::vector<double> reserved;
    for (const DayCell* cell : row.cells())
        reserved.push_back(cell->day().reserved);
    EXPECT_THAT(reserved, ::testing::ElementsAre(0, 44, 44, 44, 0, 0, 0))
        << "both bands over Tuesday to Thursday";
    row.setWeek({days, 3, day("2025-03-14"), {}});
    EXPECT_EQ(row.cells()[1]->day().reserved, 0);
}

// A late thing's marker stands on today in today's week alone: the weeks after it once
// each showed it again on their Monday, an icon over one day in four weeks of the month.
TEST_F(MonthGridTest, ALateThingsMarkerStandsInTodaysWeekAlone) {
    Tracker late = task("t-late");
    late.title = "Water the plants on the balcony";
    store(late, {ActionFixture::doneOn("o-late", "2025-01-20", "2025-01-20")});
    const auto shown = grid(environment());
    std::vector<std::string> marked;
    for (WeekRow* week : shown->shownWeeks())
        for (BandView* band : week->bandViews())
            if (band->accessibleName() == QString::fromStdString(late.title)) {
                const int column = band->geometry().center().x() * 7 / week->width();
                marked.push_back(
                    week->cells()[static_cast<std::size_t>(column)]->day().day.description());
            }
    EXPECT_THAT(marked, ::testing::ElementsAre("2025-03-14"));
}

// At the window's first size a week crowded with things once showed only "6 more" in
// each of its days: two bands starting on the Sunday kept their rows in all seven. The
// bands give way to the days' items, each day shows its first item, a drawn row whole
// inside its cell, and counts the rest with the bands that gave way; the holiday shows
// or is counted on each of its days. So too in the first windows of a 1366 x 768 laptop's
// screen and of a 1024 x 600 netbook's, whose rows have room for one item only: that row
// once went to the overflow button and no day of the month showed an item.
TEST_F(MonthGridTest, ACrowdedWeekStillShowsAnItemInEachDay) {
    fillCrowdedWeek();
    const struct {
        QSize window;
        double scaling;
    } cases[] = {{{1180, 800}, 1.0}, {{1180, 800}, 1.5}, {{1180, 800}, 2.0},
                 {{1180, 740}, 1.5}, {{1180, 740}, 2.0}, {{1024, 575}, 1.0}};
    for (const auto& [window, scaling] : cases)
        for (const char* language : {"en", "fr"}) {
            const std::string where = std::to_string(window.width()) + " x " +
                                      std::to_string(window.height()) + ", scaling " +
                                      std::to_string(scaling) + ", " + std::string(language);
            ViewEnvironment env = environment(textSizeForScaling(scaling));
            env.texts = &textsIn(language);
            const MonthInWindow shown = monthInWindow(env, window);
            ASSERT_TRUE(shown.grid) << where;
            const WeekRow& week = *shown.grid->shownWeeks()[2];
            ASSERT_EQ(week.cells().front()->day().day, day("2025-03-10")) << where;
            if (scaling == 1.0 && window.height() == 800) {
                EXPECT_EQ(shown.grid->shownWeeks()[1]->bandViews().size(), 3u)
                    << where << ": a week without items keeps its bands";
            }
            const QImage image = drawn(*shown.grid, ColorScheme::light);
            for (const DayCell* cell : week.cells()) {
                const std::string date = where + ", " + cell->day().day.description();
                const std::vector<DayItem> items = dayItems(*model, cell->day().day);
                ASSERT_GE(items.size(), 2u) << date;
                const QRect box(cell->mapTo(shown.grid, QPoint()), cell->size());
                ASSERT_FALSE(cell->rows().empty()) << date << ": no item shown";
                for (const DayItemRow* row : cell->rows()) {
                    const QRect drawnRow(row->mapTo(shown.grid, QPoint()), row->size());
                    EXPECT_TRUE(box.contains(drawnRow)) << date << ": a row is cut";
                    const QRgb ground = image.pixel(drawnRow.right() - 1, drawnRow.top());
                    int inked = 0;
                    for (int y = drawnRow.top(); y <= drawnRow.bottom(); ++y)
                        for (int x = drawnRow.left(); x <= drawnRow.right(); ++x)
                            inked += isInk(image.pixel(x, y), ground) ? 1 : 0;
                    EXPECT_GT(inked, 10) << date << ": an empty row";
                }
                const auto shownCount = static_cast<std::int64_t>(cell->rows().size());
                const QPushButton& more = *cell->moreButton();
                const std::int64_t counted =
                    more.isVisibleTo(shown.grid) ? more.text().mid(1).toLongLong() : 0;
                EXPECT_EQ(counted, static_cast<std::int64_t>(items.size()) - shownCount +
                                       cell->day().hiddenBands)
                    << date;
                EXPECT_EQ(more.text().front(), QChar('+')) << date << ": one form";
                if (more.isVisibleTo(shown.grid)) {
                    EXPECT_TRUE(box.contains(QRect(more.mapTo(shown.grid, QPoint()), more.size())))
                        << date << ": the count is cut";
                }
                if (cell->day().day >= day("2025-03-12")) {
                    bool holiday = false;
                    for (const DayItemRow* row : cell->rows())
                        holiday = holiday || row->titleText() == "Holiday";
                    EXPECT_TRUE(holiday || counted > 0) << date << ": the holiday is lost";
                }
            }
            EXPECT_TRUE(saveGalleryPicture(
                galleryPicture(*shown.view, agendaCanvas(ColorScheme::light),
                               QWidget::DrawChildren),
                NORVALLE_GALLERY_DIR,
                "month-crowded-week-" + std::string(language) + "-" +
                    std::to_string(static_cast<int>(scaling * 10)) +
                    (window.height() == 800 ? std::string()
                                            : "-" + std::to_string(window.width()))));
        }
}

// In the first window of a 1366 x 768 laptop at twice the text, a week's rows have room for
// one line of items: a thing's band over a week other than today's once gave way to one
// day's event and was counted as "+1" on every day of the week. It keeps the line over
// the days that leave it, with its title's first five letters, the day with the event
// showing it and counting the band.
TEST_F(MonthGridTest, InARowOfOneLineABandKeepsTheLineOverTheDaysThatLeaveIt) {
    Tracker filter = task("t-filter");
    filter.title = "Change the cooker hood filter";
    store(filter, {ActionFixture::doneOn("o-filter", "2025-02-12", "2025-02-12")});
    addEvent("Choir", parisTime("2025-03-06", 19), parisTime("2025-03-06", 20, 30));
    for (const double scaling : {1.0, 2.0}) {
        const std::string where = "scaling " + std::to_string(scaling);
        const MonthInWindow shown =
            monthInWindow(environment(textSizeForScaling(scaling)), QSize(1180, 740));
        ASSERT_TRUE(shown.grid);
        const WeekRow& week = *shown.grid->shownWeeks()[1];
        ASSERT_EQ(week.cells().front()->day().day, day("2025-03-03")) << where;
        // The days the band's pieces cover, each piece drawing the title's readable start.
        std::set<std::int64_t> banded;
        for (BandView* band : week.bandViews()) {
            ASSERT_EQ(band->band().id(), "t-filter") << where;
            for (std::int64_t at = band->band().source.first; at <= band->band().source.last; ++at)
                banded.insert(at);
            bool titled = false;
            for (const DrawnText& text : drawnTexts(*band))
                titled = titled || text.text.startsWith(QStringLiteral("Chang"));
            EXPECT_TRUE(titled) << where << ": a piece without its title's first five letters";
        }
        const std::set<std::int64_t> allDays{0, 1, 2, 3, 4, 5, 6};
        const std::set<std::int64_t> butThursday{0, 1, 2, 4, 5, 6};
        EXPECT_EQ(banded, scaling == 1.0 ? allDays : butThursday) << where;
        for (const DayCell* cell : week.cells()) {
            const std::string date = where + ", " + cell->day().day.description();
            const QPushButton& more = *cell->moreButton();
            if (cell->day().day != day("2025-03-06")) {
                EXPECT_FALSE(more.isVisibleTo(shown.grid)) << date << ": counted under its band";
                continue;
            }
            ASSERT_EQ(cell->rows().size(), 1u) << date;
            EXPECT_TRUE(std::ranges::any_of(
                drawnTexts(*cell->rows().front()),
                [](const DrawnText& text) { return text.text == QStringLiteral("Choir"); }))
                << date << ": its event's title";
            EXPECT_EQ(more.isVisibleTo(shown.grid) ? more.text() : QString(),
                      scaling == 1.0 ? QString() : QStringLiteral("+1"))
                << date << ": the band counted where it gave way";
        }
        EXPECT_TRUE(saveGalleryPicture(
            galleryPicture(*shown.view, agendaCanvas(ColorScheme::light), QWidget::DrawChildren),
            NORVALLE_GALLERY_DIR,
            "month-band-one-line-" + std::to_string(static_cast<int>(scaling * 10))));
    }
}

// At twice the text on a 1366 x 768 laptop, a late band over a row of one line cut around
// the days whose items want the line left one-day pieces that were hidden and counted: the
// days showed a large "+1" and no title. A one-day piece draws its title's first five
// letters and "…", in a smaller font where the band's is too wide, and its day counts nothing
// hidden; on a 1024 x 600 netbook's narrower days, where not even the smallest font holds
// those letters, the piece gives way and is counted as before. No piece draws fewer letters.
TEST_F(MonthGridTest, InARowOfOneLineALateBandsOneDayPiecesKeepTheirTitlesReadableStart) {
    addEvent("Choir", parisTime("2025-03-11", 19), parisTime("2025-03-11", 20));
    Tracker filter = task("t-filter");
    filter.title = "Change the cooker hood filter";
    GridBand late{filter, AgendaBand{}};
    late.source.trackerId = filter.id;
    late.source.first = 0;
    late.source.last = 2;
    late.source.continuesBefore = true;
    late.source.lateSince = day("2025-02-20");
    std::vector<CalendarDate> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(day("2025-03-10").addingDays(i));
    const ViewEnvironment env = environment(textSizeForScaling(2.0));
    const QString start = readableStart(QString::fromStdString(filter.title));
    model->session().setAgendaMode(AgendaMode::month);
    settle();
    // The month grid's width on each screen's first window.
    const struct {
        int width;
        std::set<std::int64_t> titled;
    } cases[] = {{482, {0, 2}}, {430, {}}};
    for (const auto& each : cases) {
        const std::string where = "a row " + std::to_string(each.width) + " wide";
        WeekRow row(*model, env, drawing);
        row.resize(each.width, row.minimumHeight());
        row.show();
        row.setWeek({days, 3, day("2025-03-14"), {late}});
        std::set<std::int64_t> titled;
        for (BandView* band : row.bandViews()) {
            EXPECT_EQ(band->band().source.first, band->band().source.last) << where;
            for (const DrawnText& text : drawnTexts(*band)) {
                if (!text.text.startsWith(start.left(1)))
                    continue;
                EXPECT_GE(text.text.size(), start.size())
                    << where << ": \"" << text.text.toStdString() << "\" tells too little";
                if (text.text.startsWith(start.chopped(1)))
                    titled.insert(band->band().source.first);
            }
        }
        EXPECT_EQ(titled, each.titled) << where;
        for (const std::int64_t column : {0, 2})
            EXPECT_EQ(
                row.cells()[static_cast<std::size_t>(column)]->moreButton()->isVisibleTo(&row),
                !each.titled.contains(column))
                << where << ", day " << column << ": counts what it hides, and only that";
        EXPECT_TRUE(row.cells()[1]->moreButton()->isVisibleTo(&row)) << where << ": Tuesday";
        EXPECT_TRUE(saveGalleryPicture(
            galleryPicture(row, agendaCanvas(ColorScheme::light), QWidget::DrawChildren),
            NORVALLE_GALLERY_DIR, "month-band-one-day-cut-20-" + std::to_string(each.width)));
    }
}

// At the window's first size a week with a band and whole-day items once widened the day
// with its overflow button and narrowed the others: the separators zig-zagged and the
// weekend tint stood under the wrong day. Every row's columns are the header's.
TEST_F(MonthGridTest, EveryWeeksDayColumnsLineUpUnderTheWeekdayNames) {
    fillMonth();
    // A third and a fourth whole-day event overflow the 26th however tall the header
    // leaves its row.
    addEvent("Conference", parisTime("2025-03-26", 0), parisTime("2025-03-26", 23, 59), true);
    addEvent("Parade", parisTime("2025-03-26", 0), parisTime("2025-03-26", 23, 59), true);
    const ViewEnvironment env = environment();
    const MonthInWindow shown = monthInWindow(env, QSize(1180, 800));
    ASSERT_TRUE(shown.grid);
    const std::vector<WeekRow*> weeks = shown.grid->shownWeeks();
    ASSERT_EQ(weeks.size(), 6u);
    const WeekRow* banded = weeks[4];
    ASSERT_EQ(banded->bandViews().size(), 1u) << "the week of 24 March holds the ficus's band";
    ASSERT_TRUE(banded->cells()[2]->moreButton()->isVisible()) << "and the 26th its overflow";
    const QImage image = drawn(*shown.grid, ColorScheme::light);

    std::vector<std::vector<int>> separators;
    for (const WeekRow* week : weeks) {
        const QRect row(week->mapTo(shown.grid, QPoint()), week->size());
        // In a cell's top padding only its tint and its separator are drawn.
        separators.push_back(linesAlong(image, row.top() + 2, row.left(), row.right()));
        ASSERT_EQ(separators.back().size(), 7u) << "week " << separators.size();
        EXPECT_EQ(separators.back(), separators.front()) << "week " << separators.size();
    }
    // Each weekday's name stands in the middle of its column.
    const int headerBottom = weeks.front()->mapTo(shown.grid, QPoint()).y() - 2;
    int left = weeks.front()->mapTo(shown.grid, QPoint()).x();
    for (std::size_t day = 0; day < 7; ++day) {
        const int right = separators.front()[day];
        const QRgb paper = image.pixel((left + right) / 2, 3);
        // Clear of the card's rounded corners.
        const double middle =
            inkMiddle(image, QRect(QPoint(left + 14, 4), QPoint(right - 15, headerBottom)), paper);
        EXPECT_NEAR(middle, (left + right - 1) / 2.0, 1.0) << "weekday " << day;
        left = right + 1;
    }
}

// At the least window the rows keep the height of a day's header and one item row and the
// weeks scroll under the header; a day with more items than that row holds shows its first
// and marks the rest beside its number.
TEST_F(MonthGridTest, AtTheLeastWindowADayWithItemsStillShowsItsOverflow) {
    fillMonth();
    const ViewEnvironment env = environment();
    const MonthInWindow shown = monthInWindow(env, QSize(960, 480));
    ASSERT_TRUE(shown.grid);
    const std::vector<WeekRow*> weeks = shown.grid->shownWeeks();
    ASSERT_EQ(weeks.size(), 6u);
    for (const WeekRow* week : weeks)
        EXPECT_GE(week->height(), MonthLayout::leastRowHeight(DayCell::itemPitch(env)));
    const QImage image = drawn(*shown.grid, ColorScheme::light);
    // The header of a cell right of its number, where its overflow mark stands.
    const auto besideNumber = [&](const DayCell& cell) {
        const QRect box(cell.mapTo(shown.grid, QPoint()), cell.size());
        return QRect(QPoint(box.left() + 4 + 24 + 1, box.top() + 4),
                     QPoint(box.right() - 2, box.top() + 29));
    };
    const DayCell& twelfth = *weeks[2]->cells()[2];
    const DayCell& thirteenth = *weeks[2]->cells()[3];
    ASSERT_EQ(twelfth.day().day, day("2025-03-12"));
    const QRgb paper = image.pixel(twelfth.mapTo(shown.grid, QPoint(2, 45)));
    EXPECT_GE(inkMiddle(image, besideNumber(twelfth), paper), 0) << "two events, one marked";
    EXPECT_LT(inkMiddle(image, besideNumber(thirteenth), paper), 0) << "nothing to mark";
    ASSERT_EQ(twelfth.rows().size(), 1u);
    EXPECT_FALSE(drawnTexts(*twelfth.rows().front()).empty()) << "its first event is drawn";
    EXPECT_EQ(twelfth.moreButton()->text(), "+1");
    EXPECT_EQ(twelfth.moreButton()->accessibleName(), "1 more");
}

// At the least window the count beside a day's number is drawn whole at every text
// scaling, in English and French, narrowed where the number leaves it little room.
TEST_F(MonthGridTest, AtTheLeastWindowTheCountBesideTheNumberIsWholeAtEveryScaling) {
    fillMonth();
    for (const double scaling : {1.0, 1.25, 1.5, 2.0})
        for (const char* language : {"en", "fr"}) {
            const std::string where =
                "scaling " + std::to_string(scaling) + ", " + std::string(language);
            ViewEnvironment env = environment(textSizeForScaling(scaling));
            env.texts = &textsIn(language);
            const MonthInWindow shown = monthInWindow(env, QSize(960, 480));
            ASSERT_TRUE(shown.grid) << where;
            const DayCell& twelfth = *shown.grid->shownWeeks()[2]->cells()[2];
            ASSERT_EQ(twelfth.day().day, day("2025-03-12")) << where;
            QPushButton& more = *twelfth.moreButton();
            ASSERT_TRUE(more.isVisible()) << where;
            EXPECT_EQ(more.text(), "+1") << where;
            const TextWalk walk = walkTexts(*shown.view);
            ASSERT_EQ(drawnTexts(more).size(), 1u) << where;
            for (const std::string& cut : walk.cuts)
                EXPECT_EQ(cut.find("\"+"), std::string::npos) << where << ": " << cut;
        }
}

// At the least window and an accessibility size the French weekday names narrow to fit
// their columns: no name is cut at its column's edge or runs into the next one.
TEST_F(MonthGridTest, AtTheLeastWindowTheWeekdayNamesFitTheirColumns) {
    ViewEnvironment env = environment(TextSize::accessibility3);
    env.texts = &frenchTexts();
    const MonthInWindow shown = monthInWindow(env, QSize(960, 480));
    ASSERT_TRUE(shown.grid);
    const std::vector<WeekRow*> weeks = shown.grid->shownWeeks();
    ASSERT_FALSE(weeks.empty());
    // The first week right under the names, where today's week was scrolled into sight.
    shown.grid->scrollArea()->verticalScrollBar()->setValue(0);
    settle();
    const QImage image = drawn(*shown.grid, ColorScheme::light);
    const QRect row(weeks.front()->mapTo(shown.grid, QPoint()), weeks.front()->size());
    const std::vector<int> separators = linesAlong(image, row.top() + 2, row.left(), row.right());
    ASSERT_EQ(separators.size(), 7u);
    const QRgb paper = image.pixel(separators[0] + 4, 3);
    int inked = 0;
    for (int y = 4; y < row.top() - 2; ++y) {
        for (std::size_t day = 0; day + 1 < separators.size(); ++day)
            for (int x = separators[day] - 1; x <= separators[day] + 1; ++x)
                EXPECT_FALSE(isInk(image.pixel(x, y), paper))
                    << "a name crosses the edge after day " << day << " at " << y;
        for (int x = row.left(); x < row.right(); ++x)
            inked += isInk(image.pixel(x, y), paper) ? 1 : 0;
    }
    EXPECT_GT(inked, 200) << "the names are drawn";
}

// The month of March 2025 with things, events, bands and their overflow, light and dark, in English
// and French, at the standard and an accessibility size, in the build folder.
TEST_F(MonthGridTest, Gallery) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    Occurrence timed = ActionFixture::doneOn("o-ficus", "2025-03-11", "2025-03-11");
    timed.appointmentTime = "16:00";
    store(task("t-ficus"), {timed});
    addEvent("Standup", parisTime("2025-03-12", 9), parisTime("2025-03-12", 10));
    addEvent("Design review", parisTime("2025-03-12", 9, 30), parisTime("2025-03-12", 11));
    addEvent("<b>Lunch</b>", parisTime("2025-03-12", 12, 30), parisTime("2025-03-12", 13, 30));
    addEvent("Fair", parisTime("2025-03-19", 0), parisTime("2025-03-19", 23, 59), true);
    addEvent("Harbour festival", parisTime("2025-03-29", 0), parisTime("2025-03-29", 23, 59), true);
    // Three more things done with the ficus: four bands over the same days, one more
    // than a row takes, so the overflow shows.
    int number = 0;
    for (const char* title : {"Descale the kettle", "Air the cellar", "Check the tyres"}) {
        const std::string id = "t-more-" + std::to_string(++number);
        Tracker more = task(id.c_str());
        more.title = title;
        const std::string doneId = "o-more-" + std::to_string(number);
        store(more, {ActionFixture::doneOn(doneId.c_str(), "2025-03-11", "2025-03-11")});
    }
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const std::string language : {"en", "fr"})
            for (const TextSize size : {TextSize::large, TextSize::accessibility2}) {
                ViewEnvironment env = environment(size);
                env.look->setScheme(scheme);
                if (language == "fr")
                    env.texts = &frenchTexts();
                const auto shown = grid(env);
                const std::string name = std::string("month-") +
                                         (scheme == ColorScheme::dark ? "dark-" : "light-") +
                                         language + (size == TextSize::large ? "" : "-a11y");
                EXPECT_TRUE(saveGalleryPicture(
                    galleryPicture(*shown, agendaCanvas(scheme), QWidget::DrawChildren),
                    NORVALLE_GALLERY_DIR, name));
                for (const QSize window : {QSize(1180, 800), QSize(960, 480)}) {
                    const MonthInWindow agenda = monthInWindow(env, window);
                    EXPECT_TRUE(saveGalleryPicture(
                        galleryPicture(*agenda.view, agendaCanvas(scheme), QWidget::DrawChildren),
                        NORVALLE_GALLERY_DIR,
                        name + "-" + std::to_string(window.width()) + "x" +
                            std::to_string(window.height())));
                }
            }
}

} // namespace
} // namespace norvalle
