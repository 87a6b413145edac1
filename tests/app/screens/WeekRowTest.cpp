// A month week's bands as the agenda's band views: clicks, menu, pulls, and the count of
// those that did not fit.
#include "app/screens/WeekRow.hpp"

#include "app/agenda/BandMenu.hpp"
#include "app/agenda/BandView.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/MonthLayout.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <QContextMenuEvent>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Drives one month week row over a real model that holds a ficus task and a dentist appointment.
// Each test hands its bands to showWeek, which lays them over the seven days from Monday 10 March
// 2025, then sends mouse or menu events to the band views. What came of them is read back from the
// session, the toast, the menu's actions or the overflow buttons. The row is built last, once the
// things are stored and the session is in month mode.
class WeekRowTest : public AgendaFixture {
protected:
    // Declared before the row, so it is destroyed after it.
    ViewEnvironment env;
    std::unique_ptr<WeekRow> row;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        store(task("t-ficus"));
        store(appointment("t-dentist"));
        model->session().setAgendaMode(AgendaMode::month);
        row = std::make_unique<WeekRow>(*model, env, drawing);
        // At 700 wide each of the seven days gets 100, which the geometry check below counts on.
        row->resize(700, 118);
        row->show();
    }

    // First and last are day indexes in the week, both included: 1 to 3 covers Tuesday to
    // Thursday. The id is copied before the tracker is moved away.
    static GridBand band(Tracker tracker, std::int64_t row, std::int64_t first, std::int64_t last) {
        AgendaBand source;
        source.trackerId = tracker.id;
        source.row = row;
        source.first = first;
        source.last = last;
        return {std::move(tracker), std::move(source)};
    }

    void showWeek(std::vector<GridBand> bands) {
        std::vector<CalendarDate> days;
        for (int i = 0; i < 7; ++i)
            days.push_back(day("2025-03-10").addingDays(i));
        row->setWeek({days, 3, day("2025-03-14"), std::move(bands)});
    }

    // Null for no view as well as for several, so a caller must assert on it before using it.
    BandView* onlyBand() const {
        const std::vector<BandView*> views = row->bandViews();
        return views.size() == 1 ? views.front() : nullptr;
    }
};

TEST_F(WeekRowTest, ABandStandsOverItsDaysAndAClickChoosesItADoubleClickOpensIt) {
    showWeek({band(task("t-ficus"), 0, 1, 3)});
    BandView* view = onlyBand();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->mode(), BandMode::band);
    // Days 1 to 3 span 300 from x = 100. With 3 left free at either end the band runs from 103 for
    // 294, and the view is larger by the painter's outset on all sides.
    EXPECT_EQ(view->geometry(),
              QRectF(100 + 3, MonthLayout::bandTop, 3 * 100 - 6, MonthLayout::bandHeight)
                  .adjusted(-BandPainter::outset, -BandPainter::outset, BandPainter::outset,
                            BandPainter::outset)
                  .toAlignedRect());

    const QPoint inside = view->rect().center();
    QTest::mouseClick(view, Qt::LeftButton, {}, inside);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().selection(), (Selection{Selection::Band{"t-ficus"}}));
    EXPECT_TRUE(view->isChosen());
    EXPECT_FALSE(model->session().selectedTrackerId()) << "a click opens nothing";
    QTest::mouseDClick(view, Qt::LeftButton, {}, inside);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
}

TEST_F(WeekRowTest, ABandsMenuIsTheAgendasBandMenu) {
    showWeek({band(task("t-ficus"), 0, 0, 6)});
    BandView* view = onlyBand();
    ASSERT_TRUE(view);
    QContextMenuEvent request(QContextMenuEvent::Mouse, view->rect().center(),
                              view->mapToGlobal(view->rect().center()));
    // The event is handled before sendEvent returns, so the menu must already be a child of the
    // view on the next line.
    QCoreApplication::sendEvent(view, &request);
    auto* shown = view->findChild<ThingMenu*>();
    ASSERT_TRUE(shown) << "the right click opens a menu";

    AppModelThingViews views(*model);
    std::unique_ptr<ThingMenu> expected(makeBandMenu(*model, views, env, "t-ficus", nullptr));
    // This menu is never shown, so the signal is sent by hand: whatever the menu prepares on it is
    // done before its texts are read.
    emit expected->aboutToShow();
    QStringList expectedTexts;
    for (QAction* action : expected->actions())
        expectedTexts << action->text();
    QStringList shownTexts;
    for (QAction* action : shown->actions())
        shownTexts << action->text();
    // Without this, two empty menus would pass as equal.
    ASSERT_FALSE(expectedTexts.isEmpty());
    EXPECT_EQ(shownTexts, expectedTexts);
    shown->close();
}

TEST_F(WeekRowTest, PullingABandInTheMonthStartsNoDragAndSaysWhy) {
    showWeek({band(task("t-ficus"), 0, 0, 2)});
    BandView* view = onlyBand();
    ASSERT_TRUE(view);
    const QPoint start = view->rect().center();
    const struct {
        const char* label;
        int distance;
        bool explained;
    } cases[] = {
        {"a pull shorter than the drag distance", 3, false},
        {"a full pull", 20, true},
    };
    for (const auto& c : cases) {
        // A toast left by an earlier case would otherwise count for this one.
        model->clearToast();
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        // No button causes a move, but the left one is reported as held: that tells a pull from a
        // plain hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(c.distance, 0)),
                         view->mapToGlobal(QPointF(start + QPoint(c.distance, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(c.distance, 0));
        EXPECT_FALSE(model->session().draggingTrackerId()) << c.label;
        // Stops the test when the toast is missing, before its message is read.
        ASSERT_EQ(model->toast().has_value(), c.explained) << c.label;
        if (c.explained) {
            EXPECT_EQ(model->toast()->message,
                      "Switch to the day or week view to place “Water the ficus” at a time.");
        }
    }
}

TEST_F(WeekRowTest, BandsBeyondTheLimitAreCountedOnTheOverflowOfEachDayTheyCover) {
    Tracker third = task("t-third");
    third.title = "Call the bank";
    store(third);
    // Row 0 holds the ficus from Monday to Wednesday, row 1 the dentist from Thursday to Saturday,
    // row 2 the bank all week. With one row shown, Monday hides only the bank (+1), while Thursday
    // hides the dentist and the bank (+2).
    showWeek({band(task("t-ficus"), 0, 0, 2), band(appointment("t-dentist"), 1, 3, 5),
              band(third, 2, 0, 6)});
    const struct {
        const char* label;
        // Each 22 more in height lets one more row of bands in.
        int height;
        std::size_t shown;
        // What Monday's and Thursday's buttons count.
        const char* monday;
        const char* thursday;
    } cases[] = {
        {"limit 1: the ficus alone", 52, 1, "+1", "+2"},
        {"limit 2: the bank is counted", 74, 2, "+1", "+1"},
        {"limit 3: every band fits", 96, 3, "", ""},
    };
    for (const auto& c : cases) {
        // The week is not set again: the views and the counts must follow the height alone.
        row->resize(700, c.height);
        EXPECT_EQ(row->bandViews().size(), c.shown) << c.label;
        for (const auto& [cell, text] :
             {std::pair{row->cells()[0], c.monday}, {row->cells()[3], c.thursday}}) {
            const QPushButton* more = cell->moreButton();
            // Visibility is asked relative to the row, and an empty expected text stands for a
            // hidden button.
            EXPECT_EQ(more->isVisibleTo(row.get()), *text != 0) << c.label;
            if (*text != 0) {
                EXPECT_EQ(more->text(), text) << c.label;
            }
        }
    }
}

} // namespace
} // namespace norvalle
