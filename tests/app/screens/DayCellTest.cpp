/*
 * Checks a month's day cell: how many rows its height holds, what a row draws as it narrows, and
 * what clicks and drops do. Events and things go into the model first; a cell is then made, sized,
 * given its day, shown and left to process events before its rows are read. Clicks come back as
 * changes to the session's mode, selection and sheets, and drops as moved events. The drawing
 * tests resize a single row in steps and look at the texts and marks it paints.
 */
#include "app/screens/DayCell.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/screens/DayItemRow.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/screens/DayItemRowDrawn.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace norvalle {
namespace {

// Helpers that fill a day and show a cell for it. Tests needing another text size build their cell
// by hand, as cell() takes the standard environment.
class DayCellTest : public AgendaFixture {
protected:
    // A cell of the day, `height` high, shown offscreen.
    std::unique_ptr<DayCell> cell(const char* dayText, int height, double reserved = 0) {
        auto made = std::make_unique<DayCell>(*model, environment(), drawing);
        made->resize(140, height);
        made->setDay({day(dayText), true, false, reserved});
        made->show();
        // Lets the cell lay itself out, so that its rows and button are in place for the caller.
        QCoreApplication::processEvents();
        return made;
    }

    // Events last an hour and follow each other from 9:00: two of them take 9 to 10 and 10 to 11.
    // Returns what addEvent gave for the last one, or an empty string for a count of zero.
    std::string addEvents(int count, const char* dayText = "2025-03-12") {
        std::string last;
        for (int i = 0; i < count; ++i)
            last = addEvent("Meeting", parisTime(dayText, 9 + i), parisTime(dayText, 10 + i));
        return last;
    }

    // Titles come in the order of the rows, so comparing them also checks how the day's items are
    // sorted.
    static std::vector<QString> titles(const DayCell& shown) {
        std::vector<QString> found;
        for (const DayItemRow* row : shown.rows())
            found.push_back(row->titleText());
        return found;
    }
};

// Rows and count always add up to the day's items: with two events, 57 high gives one row and
// "+1"; with three, 52 high gives no row and "+3".
TEST_F(DayCellTest, TheCellListsWhatItsHeightHoldsAndCountsTheRest) {
    addEvents(2);
    const auto small = cell("2025-03-12", 57);
    EXPECT_EQ(small->rows().size(), 1u) << "one row: the first item, not the button alone";
    EXPECT_TRUE(small->moreButton()->isVisible());
    EXPECT_EQ(small->moreButton()->text(), "+1");
    EXPECT_EQ(small->moreButton()->accessibleName(), "1 more");
    // Sharing the number's parent means the button takes no height from the rows.
    EXPECT_EQ(small->moreButton()->parentWidget(), small->dayButton()->parentWidget())
        << "beside the day's number";

    addEvents(1);
    // The 22 points held back cost two rows here: the same height without them lists all three
    // events just below.
    const auto banded = cell("2025-03-12", 100, 22);
    EXPECT_EQ(banded->rows().size(), 1u);
    EXPECT_EQ(banded->moreButton()->text(), "+2");

    const auto tall = cell("2025-03-12", 100);
    EXPECT_EQ(tall->rows().size(), 3u);
    EXPECT_FALSE(tall->moreButton()->isVisible());

    const auto least = cell("2025-03-12", 52);
    EXPECT_TRUE(least->rows().empty());
    ASSERT_TRUE(least->moreButton()->isVisible()) << "no row fits: the button counts them all";
    EXPECT_EQ(least->moreButton()->text(), "+3");
    EXPECT_EQ(least->moreButton()->parentWidget(), least->dayButton()->parentWidget())
        << "beside the day's number";
}

TEST_F(DayCellTest, ANarrowCellWithoutRoomForARowMarksItsItemsBesideItsNumber) {
    addEvents(2);
    const auto narrow = cell("2025-03-12", 52);
    // The cell was already laid out at 140 wide, so this also checks that it arranges itself again
    // when it shrinks.
    narrow->resize(52, 52);
    QCoreApplication::processEvents();
    QPushButton* more = narrow->moreButton();
    ASSERT_TRUE(more->isVisible());
    EXPECT_EQ(more->text(), "+2");
    EXPECT_EQ(more->accessibleName(), "2 more");
    EXPECT_EQ(more->toolTip(), "2 more");
    EXPECT_LE(more->geometry().right(), narrow->width()) << "within the cell";
    // The position is mapped to the cell because geometry() is relative to the button's own
    // parent.
    EXPECT_GT(more->mapTo(narrow.get(), QPoint()).x(), narrow->dayButton()->geometry().right());
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::day);

    const auto empty = cell("2025-03-13", 52);
    EXPECT_FALSE(empty->moreButton()->isVisible()) << "a day without items counts nothing";
}

TEST_F(DayCellTest, ARowThatCutsItsTitleShowsItWholeAsItsTooltip) {
    const QString longTitle = "Quarterly review of the household budget";
    addEvent(longTitle.toUtf8().constData(), parisTime("2025-03-12", 9),
             parisTime("2025-03-12", 10));
    // Added last, yet listed first: whole-day events stand above the timed ones.
    addEvent("Fair", parisTime("2025-03-12", 0), parisTime("2025-03-12", 23, 59), true);
    const auto shown = cell("2025-03-12", 120);
    ASSERT_EQ(titles(*shown), (std::vector<QString>{"Fair", longTitle}));
    DayItemRow* fits = shown->rows()[0];
    DayItemRow* cut = shown->rows()[1];
    EXPECT_FALSE(fits->cutsTitle());
    ASSERT_TRUE(cut->cutsTitle()) << "140 points hold the time and the title's start";

    const QPoint middle = cut->rect().center();
    // The event is sent by hand, as no pointer rests on the row offscreen.
    QHelpEvent help(QEvent::ToolTip, middle, cut->mapToGlobal(middle));
    QApplication::sendEvent(cut, &help);
    EXPECT_TRUE(QToolTip::text().contains(longTitle));
    // The tooltip belongs to the whole application and would otherwise still be up for the next
    // test.
    QToolTip::hideText();
}

TEST_F(DayCellTest, AtAnAccessibilitySizeRowsGrowAndTheCellFitsFewerOfThem) {
    addEvents(3);
    // Same width and height as the cell that held three events at the standard size, so only the
    // text size can make the difference.
    auto large = std::make_unique<DayCell>(*model, environment(TextSize::accessibility3), drawing);
    large->resize(140, 100);
    large->setDay({day("2025-03-12"), true, false, 0});
    large->show();
    QCoreApplication::processEvents();
    const int rowHeight = DayItemRow::heightAt(environment(TextSize::accessibility3));
    EXPECT_GT(rowHeight, DayItemRow::rowHeight);
    EXPECT_EQ(DayItemRow::heightAt(environment()), DayItemRow::rowHeight);
    ASSERT_FALSE(large->rows().empty());
    EXPECT_LT(large->rows().size(), 3u) << "three fit at the standard size";
    EXPECT_EQ(large->rows().front()->height(), rowHeight);
    EXPECT_TRUE(large->moreButton()->isVisible());
}

// However narrow a row, it never draws an ellipsis alone: a row too narrow for the title's
// first five letters shows its marks only, the title in its tooltip.
TEST_F(DayCellTest, ANarrowRowDrawsNoEllipsisAlone) {
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "09:00"), "t-dentist"));
    const auto shown = cell("2025-03-17", 100);
    ASSERT_EQ(shown->rows().size(), 1u);
    DayItemRow& row = *shown->rows().front();
    bool titleStarts = false;
    bool titleHidden = false;
    // The row itself is resized, not the cell, so one row passes through every width from 120 down
    // to 14 in steps of 2.
    for (int width = 120; width >= 14; width -= 2) {
        row.resize(width, row.height());
        for (const DrawnText& drawn : drawnTexts(row)) {
            EXPECT_NE(drawn.text.trimmed(), QStringLiteral("…")) << "at " << width;
            titleStarts = titleStarts || drawn.text.startsWith('D');
        }
        // With no text drawn the row must still report its title as cut, since the tooltip is then
        // where it can be read.
        if (drawnTexts(row).empty()) {
            titleHidden = true;
            EXPECT_TRUE(row.cutsTitle()) << "the tooltip tells the title at " << width;
        }
    }
    // Both ends of the sweep have to be met: if the title were drawn at every width, or at none,
    // the checks in the loop would prove little.
    EXPECT_TRUE(titleStarts);
    EXPECT_TRUE(titleHidden);
}

// At twice the text, in the narrow cells of a small screen's month, each kind of row draws
// its title whole, or cut no shorter than its first five letters and "…" in a smaller font
// where that keeps them: 100 points hold them for every row, where "Cha…" was drawn. Fewer
// letters never come: a row too narrow for them shows its marks.
TEST_F(DayCellTest, AtTwiceTheTextARowKeepsItsTitlesReadableStartWhereAFontHoldsIt) {
    // Widths depend on the font, so the program's own fonts are loaded before anything is
    // measured.
    registerFonts(NORVALLE_RESOURCE_DIR);
    addEvent("Journ\u00e9e sans \u00e9cran", parisTime("2025-03-17", 0),
             parisTime("2025-03-17", 23, 59), true);
    addEvent("R\u00e9union d'\u00e9quipe", parisTime("2025-03-17", 8), parisTime("2025-03-17", 9));
    Tracker hood = appointment("t-hood");
    hood.title = "Changer le filtre de la hotte";
    store(hood);
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "15:30"), "t-hood"));
    auto shown = std::make_unique<DayCell>(*model, environment(textSizeForScaling(2.0)), drawing);
    // 400 points leave room for every row at twice the text; a row left out would go unchecked.
    shown->resize(140, 400);
    shown->setDay({day("2025-03-17"), true, false, 0});
    shown->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(shown->rows().size(), 3u);
    for (DayItemRow* row : shown->rows()) {
        const QString title = row->titleText();
        const QString start = readableStart(title);
        // The widths only go down, so the last one written is the narrowest that showed a readable
        // title. Zero at the end means none did.
        int narrowestReadable = 0;
        int widestShort = 0;
        for (int width = 140; width >= 14; width -= 2) {
            row->resize(width, row->height());
            for (const DrawnText& drawn : drawnTexts(*row)) {
                // Takes off a closing ellipsis, so "Chang…" is compared as "Chang". Texts that do
                // not begin the title, such as a time, are passed over, and so is an ellipsis
                // alone, which leaves nothing.
                const QString begun = drawn.text.chopped(drawn.text.endsWith(u'\u2026') ? 1 : 0);
                if (begun.isEmpty() || !title.startsWith(begun))
                    continue;
                if (drawn.text == title || drawn.text.size() >= start.size())
                    narrowestReadable = width;
                else
                    widestShort = std::max(widestShort, width);
            }
        }
        const std::string name = title.toStdString();
        EXPECT_LE(narrowestReadable, 100) << name << ": its readable start is not drawn at 100";
        EXPECT_GT(narrowestReadable, 0) << name;
        EXPECT_EQ(widestShort, 0) << name << ": fewer letters than five at " << widestShort;
    }
}

// A row's marks give way before its title's first five letters, in one order as the row
// narrows: the colour dot first, then the category's symbol, then the done check; a row
// too narrow for the five letters alone draws its dot or its check alone, never fewer
// letters. At twice the text a done row drew "✓ Re…" and an event's "● G…".
TEST_F(DayCellTest, AtTwiceTheTextARowsMarksGiveWayBeforeItsTitlesReadableStart) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    addEvent("Journ\u00e9e sans \u00e9cran", parisTime("2025-03-17", 0),
             parisTime("2025-03-17", 23, 59), true);
    addEvent("Gardening club", parisTime("2025-03-17", 8), parisTime("2025-03-17", 9));
    Tracker hood = appointment("t-hood");
    hood.title = "Changer le filtre de la hotte";
    store(hood);
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "15:30"), "t-hood"));
    // With this the day has one item of each kind the table below lists: a booked thing, a timed
    // event, a whole-day event and a done thing.
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-17", "2025-03-17")});
    auto shown = std::make_unique<DayCell>(*model, environment(textSizeForScaling(2.0)), drawing);
    shown->resize(140, 400);
    shown->setDay({day("2025-03-17"), true, false, 0});
    shown->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(shown->rows().size(), 4u);
    // How far the row has given way: 0 with all its marks beside its title, 1 without its
    // dot, 2 its title alone, 3 its marks alone.
    const auto stage = [](DayItemRow& row) {
        const auto [titles, mark, symbol] = dayItemRowDrawn(row);
        // A whole-day event has no mark: its grey alone.
        const bool markless = std::holds_alternative<AllDayItem>(row.item().value);
        // Without a title a row may keep its mark but not its symbol; a whole-day event then draws
        // neither.
        if (titles.empty())
            return (mark || markless) && !symbol ? 3 : -1;
        // Only slots carry a category symbol, so they alone can be at stage 1: the symbol still
        // there, the dot gone.
        if (std::holds_alternative<Slot>(row.item().value))
            return mark ? (symbol ? 0 : -1) : (symbol ? 1 : 2);
        return mark ? 0 : 2;
    };
    // The stages each kind passes through, widest first.
    const std::map<std::size_t, std::vector<int>> passes{
        {0, {0, 1, 2, 3}}, {1, {0, 2, 3}}, {2, {2, 3}}, {3, {0, 2, 3}}};
    for (DayItemRow* row : shown->rows()) {
        const std::string name = row->titleText().toStdString();
        const auto kind = passes.find(row->item().value.index());
        ASSERT_NE(kind, passes.end()) << name;
        std::vector<int> stages;
        for (int width = 140; width >= 14; width -= 2) {
            row->resize(width, row->height());
            const int now = stage(*row);
            ASSERT_NE(now, -1) << name << ": marks drawn out of order at " << width;
            // Widths in the same stage are folded into one entry: 0, 0, 1, 2, 2, 3 becomes 0, 1,
            // 2, 3. A mark that came back at a narrower width would add an entry and fail the
            // comparison.
            if (stages.empty() || stages.back() != now)
                stages.push_back(now);
        }
        EXPECT_EQ(stages, kind->second) << name;
    }
}

TEST_F(DayCellTest, APlannedRowNamesItsCategoryBesideItsTitle) {
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-17"), "09:00"), "t-dentist"));
    const auto shown = cell("2025-03-17", 100);
    ASSERT_EQ(shown->rows().size(), 1u);
    // The spoken name is the title alone; the category goes into the description, so a screen
    // reader can tell them apart.
    EXPECT_EQ(shown->rows().front()->accessibleName(), "Dentist");
    EXPECT_EQ(shown->rows().front()->accessibleDescription().toStdString(),
              styles->style("home").name);
}

TEST_F(DayCellTest, TheDayNumberAndTheOverflowButtonOpenTheDay) {
    addEvents(3);
    // At this height three events do not all fit, which is what makes the overflow button visible
    // and clickable.
    const auto shown = cell("2025-03-12", 57);
    EXPECT_EQ(shown->dayButton()->text(), "12");
    // 12 March 2025 is a Wednesday: the spoken name begins with the weekday, where the button
    // shows only the number.
    EXPECT_TRUE(shown->dayButton()->accessibleName().startsWith("W"));
    QTest::mouseClick(shown->moreButton(), Qt::LeftButton);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::day);
    EXPECT_EQ(model->focusedDay(), day("2025-03-12"));
}

TEST_F(DayCellTest, ADoubleClickClearsTheSelectionThenOpensANewEventOnTheDay) {
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-12", "2025-03-12")});
    model->session().setSelection(Selection{Selection::Done{"o-done"}});
    const auto shown = cell("2025-03-12", 120);
    // Near the bottom of a cell 140 by 120, well below its single row, so the clicks land on the
    // cell itself.
    const QPoint empty(70, 110);
    // The first click is sent on its own, so its effect can be checked before the double click
    // follows.
    QTest::mousePress(shown.get(), Qt::LeftButton, {}, empty);
    QTest::mouseRelease(shown.get(), Qt::LeftButton, {}, empty);
    EXPECT_FALSE(model->session().selection()) << "the first click";
    EXPECT_FALSE(model->session().eventSheet());
    QTest::mouseDClick(shown.get(), Qt::LeftButton, {}, empty);
    ASSERT_TRUE(model->session().eventSheet());
    // Gives null if the sheet edits an existing event instead of making a new one.
    const auto* made = std::get_if<EventSheet::New>(&model->session().eventSheet()->value);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->day, day("2025-03-12"));
}

TEST_F(DayCellTest, ClicksOnAnItemChooseAndOpenItWithoutClearingIt) {
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-12", "2025-03-12")});
    const auto shown = cell("2025-03-12", 120);
    ASSERT_EQ(shown->rows().size(), 1u);
    DayItemRow* row = shown->rows().front();
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(model->session().selection(), (Selection{Selection::Done{"o-done"}}));
    // A press goes before the double click, as it would with a real mouse.
    QTest::mousePress(row, Qt::LeftButton);
    QTest::mouseDClick(row, Qt::LeftButton);
    // The thing opens while the selection stays on its done occurrence: the two are kept apart in
    // the session.
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().selection(), (Selection{Selection::Done{"o-done"}}));
    EXPECT_FALSE(model->session().eventSheet()) << "the cell's double click stays out";
}

// Events their organisers called off: struck through, and "Cancelled" in the tooltip and
// the spoken name.
TEST_F(DayCellTest, EventsCalledOffAreSaidCancelled) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    addEvent("Fair", parisTime("2025-03-12", 0), parisTime("2025-03-12", 23, 59), true,
             EventStatus::cancelled);
    addEvent("Budget review", parisTime("2025-03-12", 9), parisTime("2025-03-12", 10), false,
             EventStatus::cancelled);
    addEvent("Lunch", parisTime("2025-03-12", 12), parisTime("2025-03-12", 13));
    const auto shown = cell("2025-03-12", 120);
    ASSERT_EQ(titles(*shown), (std::vector<QString>{"Fair", "Budget review", "Lunch"}));
    EXPECT_EQ(shown->rows()[0]->accessibleName(), "Fair, Cancelled");
    EXPECT_EQ(shown->rows()[1]->accessibleName(), "Budget review, Cancelled");
    EXPECT_EQ(shown->rows()[2]->accessibleName(), "Lunch");
    // "Fair" fits its row, so the tooltip has no title to repeat and says only that the event is
    // off.
    EXPECT_EQ(shown->rows()[0]->toolTipText(), "Cancelled");
    // Only the end is checked here, as other text may stand before it in this tooltip.
    EXPECT_TRUE(shown->rows()[1]->toolTipText().endsWith("Cancelled"));
    EXPECT_FALSE(shown->rows()[2]->toolTipText().contains("Cancelled"));
    EXPECT_TRUE(saveGalleryPicture(galleryPicture(*shown, agendaCanvas(ColorScheme::light)),
                                   NORVALLE_GALLERY_DIR, "month-cell-cancelled-events"));
}

TEST_F(DayCellTest, MaskedTitlesHideWholeDayEventsButNotThings) {
    addEvent("Fair", parisTime("2025-03-12", 0), parisTime("2025-03-12", 23, 59), true);
    store(task("t-ficus"), {ActionFixture::doneOn("o-done", "2025-03-12", "2025-03-12")});
    // Masking is turned on before the cell is made, so its rows are built with masked titles from
    // the start.
    model->setMaskedForCapture(true);
    const auto shown = cell("2025-03-12", 120);
    // The event keeps its row and loses only its title: "Fair" becomes "Busy", while the done
    // thing is still named.
    EXPECT_EQ(titles(*shown), (std::vector<QString>{"Water the ficus", "Busy"}));
}

TEST_F(DayCellTest, AnEventDropMovesTheEventOnceTheDropHasReturned) {
    model->setMainAgendaChoice(MainAgendaChoice::calendar("cal-work")); // movable events
    const std::string id = addEvents(1, "2025-03-11");
    // A dragged event travels as plain text, "event:" followed by the id of its source event.
    const std::string payload = "event:" + model->gridEvents(day("2025-03-11")).front().source->id;
    const auto target = cell("2025-03-13", 120);
    QMimeData data;
    data.setText(QString::fromStdString(payload));
    ASSERT_TRUE(target->takeDrop(&data, true));
    // The drop is accepted but the model has not changed yet: the move waits for a later turn of
    // the event loop, which the next lines provide.
    EXPECT_EQ(model->gridEvents(day("2025-03-11")).size(), 1u) << "not inside the drop";
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(model->gridEvents(day("2025-03-11")).empty());
    // Asserted rather than expected, because front() on an empty list below would be undefined.
    ASSERT_EQ(model->gridEvents(day("2025-03-13")).size(), 1u);
    // Only the day changes: the event still starts at 9:00, which is 540 minutes.
    EXPECT_EQ(model->gridEvents(day("2025-03-13")).front().start, WallTime{9 * 60});
}

TEST_F(DayCellTest, DropsFromOtherApplicationsAndOtherTextsMoveNothing) {
    addEvents(1, "2025-03-11");
    const std::string payload = "event:" + model->gridEvents(day("2025-03-11")).front().source->id;
    const auto target = cell("2025-03-13", 120);
    QMimeData data;
    data.setText(QString::fromStdString(payload));
    // Built by hand, the event has no source widget, just like a drag that began in another
    // program. Its text is a valid payload, so only the missing source can be the reason to refuse
    // it.
    QDropEvent foreign(QPointF(20, 60), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target.get(), &foreign);
    EXPECT_FALSE(foreign.isAccepted()) << "a drop without a source in this program";

    QMimeData other;
    other.setText("hello");
    // True does not mean that something moved: an unknown text is taken and has no effect, while
    // missing data is turned down.
    EXPECT_TRUE(target->takeDrop(&other, true));
    EXPECT_FALSE(target->takeDrop(nullptr, true));
    // A move would come only in a later turn, so checking at once could miss one that was on its
    // way.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(model->gridEvents(day("2025-03-11")).size(), 1u);
    EXPECT_TRUE(model->gridEvents(day("2025-03-13")).empty());
}

} // namespace
} // namespace norvalle
