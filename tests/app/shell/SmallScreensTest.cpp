// The program on the screens of a 1366 x 768 laptop and of a 1024 x 600 netbook whose
// desktops leave the whole height free (screens/laptop768.json and screens/netbook.json;
// the tests are skipped on other screens), in English and French, at the usual text, at
// one and a half times it and at twice it. The window opens with its frame inside the screen; the
// new-thing sheet shows ready-made things without scrolling; the least window keeps three hours of
// the week in sight once the header and the lanes gave way, with one scroll bar; a booking's toast
// stays short; the event editor shows a long error without squeezing its fields; the month keeps
// an item row in each day that has items, its weeks scrolling under the weekday names. Pictures in
// shell-shots/screens-*.png.

#include "app/agenda/WeekGrid.hpp"
#include "app/editor/AddSheet.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/pile/ElsewhereStrip.hpp"
#include "app/pile/EventEditorSheet.hpp"
#include "app/pile/WallMomentPicker.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/presentation/gui/SheetHeight.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/DayItemRow.hpp"
#include "app/screens/DayItems.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/WeekRow.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "tests/app/screens/DayItemRowDrawn.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/TextGrowth.hpp"
#include "tests/app/shell/YearTitlesDrawn.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace norvalle {
namespace {

const QSize laptopScreen{1366, 768};
const QSize netbookScreen{1024, 600};

class SmallScreensTest : public FilledProgramFixture,
                         public ::testing::WithParamInterface<TextGrowth> {
protected:
    void SetUp() override {
        testing::shellApplication();
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (screen.size() != laptopScreen && screen.size() != netbookScreen)
            GTEST_SKIP() << "runs on the screens of screens/laptop768.json and netbook.json";
        language = GetParam().language;
        // The first size brought inside the screen before the window shows, as the
        // program does.
        keptInsideScreen = true;
        setUp({}, [this] { growDesktopText(GetParam().scaling, false); });
        model->clearToast();
        settleWindow(program->window());
    }

    bool grown() const { return GetParam().scaling > 1.0; }

    // A day's items as drawn: each title an item row draws whole or no shorter than its
    // first five letters and "…"; and the day's first item drawn, by its title or, where
    // not even those letters fit, by its dot or check.
    void expectDayItemsRead(const DayCell& cell) {
        const std::string named = cell.day().day.description();
        ASSERT_FALSE(cell.rows().empty()) << named << " shows no item";
        for (DayItemRow* row : cell.rows()) {
            const QString title = row->titleText();
            for (const QString& shown : dayItemRowDrawn(*row).titles)
                EXPECT_TRUE(shown == title || shown.size() >= readableStart(title).size())
                    << named << ": \"" << shown.toStdString() << "\" tells too little of \""
                    << title.toStdString() << "\" at " << tag();
        }
        const DayItemRowDrawn first = dayItemRowDrawn(*cell.rows().front());
        EXPECT_TRUE(!first.titles.empty() || first.mark)
            << named << ": its first item draws neither its title nor its mark";
    }

    std::string tag() const {
        return std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "-" +
               language + "-" + std::to_string(static_cast<int>(GetParam().scaling * 100));
    }

    // The lines a label draws.
    static std::size_t drawnLines(QWidget& label) {
        std::set<int> tops;
        for (const DrawnText& text : drawnTexts(label))
            tops.insert(static_cast<int>(std::lround(text.rect.top())));
        return tops.size();
    }

    QRect screen;
};

TEST_P(SmallScreensTest, TheWindowOpensWithItsFrameInsideTheScreenAndItsWholeHeight) {
    MainWindow& window = program->window();
    shoot(window, "screens-first-" + tag());
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << "the frame stands past the screen's foot by "
        << window.frameGeometry().bottom() - screen.bottom();
    const QMargins frame = window.frameAround();
    EXPECT_EQ(window.height(), screen.height() - frame.top() - frame.bottom())
        << "the window takes the height the screen leaves it";
    EXPECT_EQ(window.width(), std::min(MainWindow::firstSize.width(),
                                       screen.width() - frame.left() - frame.right()));
}

TEST_P(SmallScreensTest, TheNewThingSheetShowsReadyMadeThingsWithoutScrolling) {
    model->session().setIsAdding(true);
    settle();
    QDialog* adding = sheet(RootSheets::Kind::addThing);
    ASSERT_TRUE(adding);
    settleAnimations(*adding);
    shoot(*adding, "screens-add-" + tag());
    auto* added =
        dynamic_cast<AddSheet*>(root().sheets().sheet(RootSheets::Kind::addThing).content());
    ASSERT_TRUE(added);
    // With its title bar, by which it is moved: the desktop's once framed, else as high as
    // the common desktops'.
    const QRect framedAdding = adding->geometry().marginsAdded(frameAroundWindow(*adding));
    EXPECT_TRUE(screen.contains(framedAdding))
        << "the sheet stands past the screen: " << framedAdding.x() << "," << framedAdding.y()
        << " " << framedAdding.width() << "x" << framedAdding.height();
    if (grown()) {
        EXPECT_GT(adding->width(), AddSheet::sheetWidth) << "the sheet grows with the text";
    }
    ASSERT_FALSE(added->tiles().empty());
    // Each tile is as high as its title's lines at the text size, and as the others of its
    // row: a name on two lines ("Bowel cancer screening test") is drawn whole in its tile.
    std::map<std::pair<const QWidget*, int>, int> rowHeights;
    for (SuggestionTile* tile : added->tiles()) {
        if (!tile->isVisible())
            continue;
        QStringList lines;
        for (const DrawnText& text : drawnTexts(*tile)) {
            EXPECT_TRUE(QRectF(tile->rect()).adjusted(-1, -1, 1, 1).contains(text.rect))
                << tile->entryId() << ": \"" << text.text.toStdString() << "\" past its tile";
            lines << text.text;
        }
        EXPECT_EQ(lines.join(' '), tile->shownTitle().replace('\n', ' ')) << tile->entryId();
        const auto row = std::make_pair(tile->parentWidget(), tile->y());
        const auto known = rowHeights.try_emplace(row, tile->height()).first;
        EXPECT_EQ(known->second, tile->height()) << tile->entryId() << ": not as high as its row";
    }
    SuggestionTile* first = added->tiles().front();
    EXPECT_EQ(first->visibleRegion().boundingRect(), first->rect())
        << "the first ready-made thing is below the fold";
    EXPECT_TRUE(added->cancelButton()->isVisible());
}

TEST_P(SmallScreensTest, TheLeastWindowKeepsThreeHoursOfTheWeekWithOneScrollBar) {
    MainWindow& window = program->window();
    window.resize(window.minimumSize());
    settleWindow(window);
    shoot(window, "screens-least-" + tag());
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    auto* grid = window.findChild<WeekGrid*>();
    ASSERT_TRUE(grid && grid->isVisible());
    QWidget* hours = grid->scrollArea()->viewport();
    EXPECT_GE(hours->visibleRegion().boundingRect().height(), WeekGrid::hoursLeastHeight())
        << "fewer than three hours in sight";
    const auto* period = window.findChild<QScrollArea*>("periodScroll");
    ASSERT_TRUE(period);
    EXPECT_FALSE(period->verticalScrollBar()->isVisible()) << "the period scrolls as a whole";
}

TEST_P(SmallScreensTest, ABookingsToastStaysShortBesideThePanelsStrip) {
    MainWindow& window = program->window();
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-18"), "10:15"), "t-optician"));
    settleWindow(window);
    shoot(window, "screens-toast-" + tag());
    ToastView* toast = window.findChild<ToastView*>();
    ASSERT_TRUE(toast);
    const QRect inWindow(toast->mapTo(&window, QPoint()), toast->size());
    EXPECT_TRUE(window.rect().contains(inWindow));
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (!dynamic_cast<ElsewhereStrip*>(part) || !part->isVisible())
            continue;
        const QRect strip(part->mapTo(&window, QPoint()), part->size());
        EXPECT_FALSE(inWindow.intersects(strip)) << "the toast covers the panel's strip";
    }
    QLabel* message = nullptr;
    for (QLabel* label : toast->findChildren<QLabel*>())
        if (label->wordWrap())
            message = label;
    ASSERT_TRUE(message);
    if (grown()) {
        EXPECT_LE(drawnLines(*message), std::size_t(ToastView::mostLines))
            << message->text().toStdString();
        EXPECT_EQ(toast->accessibleName(), toast->shownText()) << "the whole text is read";
    }
}

// A booking on a full disk: the banner says what went wrong and what to do, and the
// toast that tells the change is not saved stands clear of it, or waits out of sight.
TEST_P(SmallScreensTest, AToastNeverCoversTheBannerOfAFault) {
    MainWindow& window = program->window();
    BookDatabase& book = model->stateStore().database;
    BookFaults::fillDisk(book);
    // A note long enough to need a page the full disk refuses.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        Tracker plants = state.trackers.at("t-plants").value;
        plants.note = std::string(8000, 'n');
        state.trackers.insert_or_assign(plants.id, Stamped<Tracker>(plants, stamp, device));
    });
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-18"), "10:15"), "t-optician"));
    book.sync([](BookDatabase&) {});
    settleWindow(window);
    ASSERT_TRUE(model->unwrittenChanges().fault());
    auto* banner = window.findChild<QWidget*>("unsavedChanges");
    ASSERT_TRUE(banner && banner->isVisible());
    ToastView* toast = window.findChild<ToastView*>();
    ASSERT_TRUE(toast);
    settleAnimations(window);
    shoot(window, "screens-toast-banner-" + tag());
    const QRect bannerPlace(banner->mapTo(&window, QPoint()), banner->size());
    if (toast->isVisible()) {
        EXPECT_FALSE(QRect(toast->mapTo(&window, QPoint()), toast->size()).intersects(bannerPlace))
            << "the toast covers the banner";
    }
    BookFaults::freeDisk(book);
}

TEST_P(SmallScreensTest, TheEventEditorShowsALongErrorWhole) {
    model->openNewEvent();
    settle();
    QDialog* editing = sheet(RootSheets::Kind::eventEditor);
    ASSERT_TRUE(editing);
    auto* editor = dynamic_cast<EventEditorSheet*>(
        root().sheets().sheet(RootSheets::Kind::eventEditor).content());
    ASSERT_TRUE(editor);
    settleAnimations(*editing);
    EXPECT_TRUE(screen.contains(editing->geometry().marginsAdded(frameAroundWindow(*editing))))
        << "the sheet opens with its title bar past the screen: " << editing->geometry().y();
    // A failed save says its cause and what to do, after the sheet has opened.
    const Phrases& phrases = texts->phrases();
    model->setErrorMessage(
        phrases.text("event.saveFailed") + " " +
        phrases.sentence("agenda.copiesWaiting.folderNotWritable",
                         {"Family", "/home/lea/.local/share/calendars/family-7f3e2a"}));
    settle();
    settleAnimations(*editing);
    shoot(*editing, "screens-event-error-" + tag());
    const QRect framedEditing = editing->geometry().marginsAdded(frameAroundWindow(*editing));
    EXPECT_TRUE(screen.contains(framedEditing))
        << "the sheet stands past the screen: " << framedEditing.y() << " + "
        << framedEditing.height();
    QWidget* fields[] = {editor->titleField(), editor->startPicker(), editor->endPicker(),
                         editor->placeField()};
    for (QWidget* field : fields)
        EXPECT_GE(field->height(), field->sizeHint().height())
            << "a field is squeezed: " << field->metaObject()->className();
    QLabel* error = editor->errorLine();
    ASSERT_TRUE(error->isVisible());
    EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the error is cut";
    // Whole in sight, or reached by scrolling the sheet's body.
    auto* body = editor->findChild<QScrollArea*>();
    if (body)
        body->ensureWidgetVisible(error, 0, 0);
    settle();
    EXPECT_EQ(error->visibleRegion().boundingRect(), error->rect()) << "the error is out of sight";
    EXPECT_FALSE(editor->saveButton()->visibleRegion().isEmpty());
    EXPECT_FALSE(editor->cancelButton()->visibleRegion().isEmpty());
}

// Each row of the year draws its thing's title whole, on as many lines as it takes, or cut
// no shorter than its first five letters and "…", inside the label column and its row.
TEST_P(SmallScreensTest, TheYearShowsEachTitleWholeOrItsReadableStart) {
    MainWindow& window = program->window();
    model->session().setAgendaMode(AgendaMode::year);
    settleWindow(window);
    shoot(window, "screens-year-" + tag());
    YearCanvas* canvas = nullptr;
    for (QWidget* part : window.findChildren<QWidget*>())
        if (auto* year = dynamic_cast<YearCanvas*>(part); year && year->isVisible())
            canvas = year;
    ASSERT_TRUE(canvas);
    ASSERT_FALSE(canvas->rows().empty());
    expectYearTitlesRead(*canvas, tag());
}

// Each day of today's week that has items draws the first of them, however large the text:
// its title, or its dot or check where not even the title's first five letters fit, never
// fewer letters, in any of its items. The weeks take the height of a day's header and one
// item row and scroll where the grid is lower than that, today's week in sight (the first
// week in another month), every week reached by scrolling and showing as much.
TEST_P(SmallScreensTest, TheMonthShowsAnItemInEachDayThatHasSome) {
    MainWindow& window = program->window();
    model->session().setAgendaMode(AgendaMode::month);
    settleWindow(window);
    shoot(window, "screens-month-" + tag());
    // The grid declares no meta object of its own, which findChild would need.
    MonthGrid* grid = nullptr;
    for (QWidget* part : window.findChildren<QWidget*>())
        if (auto* month = dynamic_cast<MonthGrid*>(part); month && month->isVisible())
            grid = month;
    ASSERT_TRUE(grid);
    const std::vector<WeekRow*> weeks = grid->shownWeeks();
    const auto holdsToday = [&](const WeekRow* week) {
        return std::ranges::any_of(
            week->cells(), [&](const DayCell* cell) { return cell->day().day == model->today(); });
    };
    const auto todaysWeek = std::ranges::find_if(weeks, holdsToday);
    ASSERT_NE(todaysWeek, weeks.end());
    const QRect inSight = grid->scrollArea()->viewport()->rect();
    const auto wholeInSight = [&](const QWidget& part) {
        const QRect place(part.mapTo(grid->scrollArea()->viewport(), QPoint()), part.size());
        return inSight.contains(place);
    };
    int daysWithItems = 0;
    for (const DayCell* cell : (*todaysWeek)->cells()) {
        if (dayItems(*model, cell->day().day).empty())
            continue;
        ++daysWithItems;
        const std::string named = cell->day().day.description();
        ASSERT_FALSE(cell->rows().empty()) << named << " shows no item";
        EXPECT_TRUE(wholeInSight(*cell->rows().front()))
            << named << ": its first item is out of sight";
        expectDayItemsRead(*cell);
    }
    EXPECT_GE(daysWithItems, 5) << "the week is filled";
    // Every other week too, scrolled into sight, draws the first item of each day that has
    // items, where once only today's did and the others counted.
    for (WeekRow* week : weeks) {
        grid->scrollArea()->ensureWidgetVisible(week, 0, 0);
        settle();
        EXPECT_TRUE(wholeInSight(*week)) << "a week cannot be scrolled to";
        for (const DayCell* cell : week->cells()) {
            if (!cell->isVisible() || dayItems(*model, cell->day().day).empty())
                continue;
            expectDayItemsRead(*cell);
        }
    }
    // Scrolled to the month's foot, then stepped to the next month, the grid shows its first
    // week; back on this month, today's.
    model->shiftPeriod(1);
    settleWindow(window);
    EXPECT_TRUE(wholeInSight(*grid->shownWeeks().front())) << "the next month's first week";
    grid->scrollArea()->ensureWidgetVisible(grid->shownWeeks().back(), 0, 0);
    model->shiftPeriod(-1);
    settleWindow(window);
    EXPECT_TRUE(wholeInSight(**todaysWeek)) << "today's week, back on its month";
}

INSTANTIATE_TEST_SUITE_P(Growths, SmallScreensTest,
                         ::testing::Values(TextGrowth{"en", 1.0}, TextGrowth{"en", 1.5},
                                           TextGrowth{"en", 2.0}, TextGrowth{"fr", 1.0},
                                           TextGrowth{"fr", 1.5}, TextGrowth{"fr", 2.0}),
                         textGrowthName);

} // namespace
} // namespace norvalle
