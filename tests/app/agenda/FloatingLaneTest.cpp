// The floating lane over the real model: where its bands, chips, marks and overflow
// controls stand, its fold, its marks' explanations, chips that follow the text size,
// and the side panel's drop over it.
#include "app/agenda/FloatingLane.hpp"

#include "app/agenda/BandView.hpp"
#include "app/agenda/FloatingLaneTitle.hpp"
#include "app/agenda/LaneMark.hpp"
#include "app/agenda/MoreBandsView.hpp"
#include "app/items/PanelDropZone.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QApplication>
#include <QDragMoveEvent>
#include <QFrame>
#include <QMimeData>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A band of a thing over day columns; `id` names the thing, its title is the id too.
GridBand bandOf(const char* id, std::int64_t first, std::int64_t last,
                AgendaBand::Style style = AgendaBand::Style::act) {
    // The first and last columns count from 0 and both belong to the band, so 2 to 4 covers three
    // days. A late band also needs the day it has been late since.
    Tracker tracker = ThingViewsFixture::task(id);
    tracker.title = id;
    AgendaBand source;
    source.trackerId = id;
    source.first = first;
    source.last = last;
    source.style = style;
    if (style == AgendaBand::Style::late)
        source.lateSince = CalendarDate::parse("2025-03-03");
    return {tracker, source};
}

// Covers the whole week and runs on at both ends, which makes the lane show it as a chip under the
// mark for open things instead of as a band.
GridBand openBand(const char* id) {
    GridBand band = bandOf(id, 0, 6);
    band.source.continuesBefore = true;
    band.source.continuesAfter = true;
    return band;
}

// A band of a projected due day, which the folded lane neither shows nor counts.
GridBand projected(const char* id, std::int64_t first, std::int64_t last) {
    GridBand band = bandOf(id, first, last);
    band.source.projectedDue = CalendarDate::parse("2025-03-14");
    return band;
}

// A lane 746 wide over seven days: day columns of 100 right of the 46-point gutter.
class FloatingLaneTest : public AgendaFixture {
protected:
    ViewEnvironment env;
    // Declared after env, so the lane is destroyed while env still exists.
    std::unique_ptr<FloatingLane> lane;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        lane = std::make_unique<FloatingLane>(*model, env);
        lane->resize(746, 200);
        lane->show();
    }

    // By default up to four rows over seven days. The last value is the height of a row, which is
    // why the tests expect the second row 22 below the first.
    void show(std::vector<GridBand> bands, std::int64_t rows = 4, std::int64_t dayCount = 7) {
        lane->setInput({std::move(bands), dayCount, rows, 22});
    }

    // The top of the lane's first row, under the title row.
    double top() const { return lane->title()->height() + FloatingLane::titleSpacing; }

    // A shown band's own rectangle, without the room kept for its ring.
    static QRect bandRect(const BandView* view) {
        // The view is larger than its band by this outset on every side, so the same amount is
        // taken off each edge. Expected positions can then be written for the band itself.
        const int outset = static_cast<int>(BandPainter::outset);
        return view->geometry().adjusted(outset, outset, -outset, -outset);
    }

    // Null when the band has no view, as when it went behind the overflow or was left out by the
    // fold. Tests assert the result before they read through it.
    const BandView* viewOf(const std::string& id) const {
        for (const BandView* view : lane->bandViews())
            if (view->band().id() == id)
                return view;
        return nullptr;
    }
};

TEST_F(FloatingLaneTest, BandsStandOverTheirDaysInTheirRows) {
    show({bandOf("a", 2, 4), bandOf("b", 3, 3)});
    ASSERT_TRUE(viewOf("a"));
    EXPECT_EQ(lane->dayWidth(), 100);
    // Day 2 begins at 46 + 2 * 100 = 246 and the band stands 3 inside it, at 249. Its three days
    // are 300 wide, less 3 at either end gives 294.
    EXPECT_EQ(bandRect(viewOf("a")), QRect(249, static_cast<int>(top()), 294, 18));
    EXPECT_EQ(bandRect(viewOf("b")).topLeft(), QPoint(349, static_cast<int>(top() + 22)))
        << "the second row";
    EXPECT_EQ(viewOf("a")->mode(), BandMode::band);
    EXPECT_TRUE(lane->marks().empty());
    EXPECT_TRUE(lane->overflowControls().empty());

    // A single day has 746 - 46 = 700 to itself, and the band loses 3 at either end, leaving 694.
    show({bandOf("a", 0, 0)}, 4, 1);
    EXPECT_EQ(lane->dayWidth(), 700) << "one day takes the width less the gutter";
    EXPECT_EQ(bandRect(viewOf("a")).width(), 694);
}

// A lane given its bands before it shows takes its height for them at once, and places
// them when it shows, at the width it shows at.
TEST_F(FloatingLaneTest, ALaneGivenItsBandsWhileHiddenPlacesThemWhenShown) {
    lane->hide();
    // The width while hidden differs from the one at showing on purpose. Bands placed too early
    // would stand in columns of about 50 instead of 100 and miss the rectangle expected below.
    lane->resize(400, 200);
    show({bandOf("a", 2, 4), bandOf("b", 3, 3), bandOf("c", 0, 6)}, 2);
    EXPECT_EQ(lane->height(), lane->heightWithRows(2)) << "the height, for the layout around";
    lane->resize(746, 200);
    lane->show();
    ASSERT_TRUE(viewOf("a"));
    EXPECT_EQ(bandRect(viewOf("a")), QRect(249, static_cast<int>(top()), 294, 18));
    ASSERT_EQ(lane->overflowControls().size(), 1U) << "c goes behind the overflow";
    EXPECT_EQ(lane->height(), lane->heightWithRows(2));
}

TEST_F(FloatingLaneTest, WhatDoesNotFitGoesBehindTheOverflowInTheLastRow) {
    // Four bands over the same days need four rows. With two, the last row goes to the control, so
    // one band shows and three are counted.
    show({bandOf("a", 0, 6), bandOf("b", 0, 6), bandOf("c", 0, 6), bandOf("d", 0, 6)}, 2);
    ASSERT_EQ(lane->bandViews().size(), 1U);
    ASSERT_EQ(lane->overflowControls().size(), 1U);
    const MoreBandsView* more = lane->overflowControls().front();
    // The control starts where a band of day 0 would, at 46 + 3 = 49, in the second row.
    EXPECT_EQ(more->geometry().topLeft(), QPoint(49, static_cast<int>(top() + 22)));
    EXPECT_EQ(more->text(), "+3");
    EXPECT_EQ(more->accessibleName(), "3 more");
    EXPECT_EQ(more->titles(), "b, c, d");
    // Strong focus lets the control be reached with the Tab key as well as by a click.
    EXPECT_EQ(more->focusPolicy(), Qt::StrongFocus);
}

// A lane of one line whose bands all go behind the overflow, as at twice the text on a
// netbook's screen, leads the line with the first of them as a chip that shows its title,
// the rest counted after it; in a day view as in a week. Where that chip could not show
// its title's readable start the count stands alone.
TEST_F(FloatingLaneTest, ALaneOfOneLineLeadsWithItsFirstTitleBeforeTheCount) {
    const struct {
        int width;
        std::int64_t days;
        bool titled;
    } cases[] = {{746, 7, true}, {400, 1, true}, {120, 7, false}};
    // Each case has five late things and one holiday, six in all. The count says +6 where it
    // stands alone and +5 where the first thing leads as a chip.
    for (const auto& c : cases) {
        lane->resize(c.width, 200);
        std::vector<GridBand> late;
        for (const char* title : {"Water the plants on the balcony", "Passport renewal",
                                  "Eye test at the optician", "Bins", "Boiler"})
            late.push_back(bandOf(title, 0, 0, AgendaBand::Style::late));
        // The holiday reaches the last column, whose index is one less than the number of days.
        late.push_back(bandOf("Holiday", 0, c.days - 1));
        show(late, 1, c.days);
        const std::string name = std::to_string(c.width) + " wide";
        ASSERT_EQ(lane->overflowControls().size(), 1U) << name;
        const MoreBandsView* more = lane->overflowControls().front();
        QString drawn;
        // Gathers what the chips really draw, since the band's title would not tell whether it was
        // cut. The cast is there because the lane hands out const views and the drawing helper
        // takes a mutable one.
        for (const BandView* view : lane->bandViews())
            for (const DrawnText& text : drawnTexts(*const_cast<BandView*>(view)))
                drawn += text.text;
        const QString title = "Water the plants on the balcony";
        // At 120 wide only 74 are left beside the gutter, too little for a readable title, so no
        // band view may remain.
        if (!c.titled) {
            EXPECT_TRUE(lane->bandViews().empty()) << name << ": " << drawn.toStdString();
            EXPECT_EQ(more->text(), "+6") << name;
            continue;
        }
        ASSERT_EQ(lane->bandViews().size(), 1U) << name;
        // Either the whole title is drawn or it is cut with an ellipsis. A cut title needs at
        // least six characters, the ellipsis included, so five or more of its own; chopping the
        // ellipsis off must leave a true beginning of the title.
        EXPECT_TRUE(drawn == title || (drawn.endsWith(u'…') && drawn.size() >= 6 &&
                                       title.startsWith(drawn.chopped(1))))
            << name << ": " << drawn.toStdString();
        EXPECT_EQ(more->text(), "+5") << name;
        // The chip starts at the lead-in, ends before the count and shares its middle line, while
        // the count stays within the lane.
        const QRect chip = bandRect(lane->bandViews().front());
        EXPECT_EQ(chip.left(), static_cast<int>(FloatingLane::leadIn)) << name;
        EXPECT_LT(chip.right(), more->geometry().left()) << name;
        EXPECT_EQ(chip.center().y(), more->geometry().center().y()) << name;
        EXPECT_LE(more->geometry().right(), c.width) << name;
    }
}

// Thousands of late things: the count behind a row of chips is written as the one that
// stands alone in the last row, in plain decimal digits.
TEST_F(FloatingLaneTest, TheCountsBehindTheOverflowAreWrittenInPlainDigits) {
    std::vector<GridBand> late;
    for (int each = 0; each < 1200; ++each)
        late.push_back(
            bandOf(("late-" + std::to_string(each)).c_str(), 0, 6, AgendaBand::Style::late));
    for (const std::int64_t rows : {2, 1}) {
        show(late, rows);
        ASSERT_FALSE(lane->overflowControls().empty()) << rows;
        // The pattern takes a plus and a number from 1000 to 1999 without separators, so a grouped
        // or shortened form fails. The exact number is left open, as it depends on how many chips
        // fit.
        for (const MoreBandsView* more : lane->overflowControls())
            EXPECT_TRUE(QRegularExpression("^\\+1[0-9]{3}$").match(more->text()).hasMatch())
                << rows << " rows: " << more->text().toStdString();
    }
}

TEST_F(FloatingLaneTest, ChipRowsHaveOneMarkPerKindThatExplainsItselfUntilEscape) {
    // Two late things share one mark, the open thing has its own and the plain band has none,
    // which makes two marks for four bands.
    show({bandOf("late-1", 0, 0, AgendaBand::Style::late),
          bandOf("late-2", 1, 1, AgendaBand::Style::late), openBand("open-1"),
          bandOf("plain", 2, 3)});
    const std::vector<LaneMark*> marks = lane->marks();
    ASSERT_EQ(marks.size(), 2U);
    EXPECT_EQ(marks[0]->kind(), LaneChipRow::Kind::late);
    EXPECT_EQ(marks[1]->kind(), LaneChipRow::Kind::open);
    // A mark fills the gutter, from 0 to where the day columns begin. Its tooltip and accessible
    // name must agree, so that both tell the same thing.
    for (const LaneMark* mark : marks) {
        EXPECT_EQ(mark->x(), 0);
        EXPECT_EQ(mark->width(), 46);
        EXPECT_EQ(mark->toolTip(), mark->accessibleName());
    }
    EXPECT_EQ(viewOf("late-1")->mode(), BandMode::chip);
    EXPECT_EQ(viewOf("open-1")->mode(), BandMode::chip);
    EXPECT_EQ(viewOf("plain")->mode(), BandMode::band);
    EXPECT_EQ(bandRect(viewOf("late-1")).x(), 49) << "the first chip at the lead-in";

    LaneMark* late = marks[0];
    EXPECT_FALSE(late->explains());
    QTest::mouseClick(late, Qt::LeftButton);
    ASSERT_TRUE(late->explains());
    EXPECT_EQ(late->explanation(), "Late since before this period");
    // The key is sent to the popup rather than to the mark; the mark must then report that it no
    // longer explains anything.
    QTest::keyClick(late->explanationPopup(), Qt::Key_Escape);
    EXPECT_FALSE(late->explains());
}

TEST_F(FloatingLaneTest, FoldingShowsOneLineOfIconsWithoutProjectionsAndIsKept) {
    show({bandOf("a", 0, 2), projected("b", 1, 4), bandOf("c", 5, 6)});
    EXPECT_EQ(lane->title()->titleText(), "ONGOING");
    EXPECT_EQ(lane->title()->toolTip(), "Fold");
    // Taken before the click, to compare with the folded height.
    const int unfoldedHeight = lane->height();

    QTest::mouseClick(lane->title(), Qt::LeftButton);
    EXPECT_TRUE(model->isFloatingLaneFolded());
    // Two of the three things are counted, and the same two, a and c, are shown as icons.
    EXPECT_EQ(lane->title()->titleText(), "ONGOING · 2") << "the projection is not counted";
    EXPECT_EQ(lane->title()->toolTip(), "Unfold");
    std::vector<std::string> shown;
    for (const BandView* view : lane->bandViews()) {
        EXPECT_EQ(view->mode(), BandMode::icon);
        shown.push_back(view->band().id());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "c"}));
    // The height is animated, so it is waited for instead of read at once.
    EXPECT_TRUE(testing::waitUntil([&] { return lane->height() < unfoldedHeight; }));

    // Folded in a lane too narrow for both icons, the rest is counted behind the control.
    lane->resize(80, 200);
    ASSERT_EQ(lane->overflowControls().size(), 1U);
    // At 80 wide only 34 are left beside the gutter. How many icons fit there is not fixed; the
    // rule is that shown and counted things together make two.
    EXPECT_EQ(lane->overflowControls().front()->text(),
              "+" + QString::number(2 - lane->bandViews().size()));

    QTest::mouseClick(lane->title(), Qt::LeftButton);
    EXPECT_FALSE(model->isFloatingLaneFolded());
}

TEST_F(FloatingLaneTest, TheChevronAndTheHeightMoveOnASpringAndTheOverflowEasesItsGround) {
    show({bandOf("a", 0, 2), bandOf("b", 0, 2), bandOf("c", 5, 6)});
    FloatingLaneTitle& title = *lane->title();
    const int open = lane->height();
    EXPECT_EQ(title.chevronTurn(), 90) << "open";
    QTest::mouseClick(&title, Qt::LeftButton);
    // Read straight after the click, before the event loop has run a step of the animation. A turn
    // or a height that jumped to its end would show here.
    EXPECT_EQ(title.chevronTurn(), 90) << "starts where it stood";
    EXPECT_EQ(lane->height(), open) << "starts where it stood";
    ASSERT_TRUE(testing::waitUntil([&] { return title.chevronTurn() == 0; }));
    ASSERT_TRUE(testing::waitUntil([&] { return lane->height() < open; }));
    // The wait above ends at the first smaller height, which may still be on its way. Waiting out
    // the spring gives the final folded height, which the check with reduced motion needs.
    QTest::qWait(Spring{0.2, 0.85}.settlingMilliseconds() + 50);
    const int folded = lane->height();

    // A resize while the lane unfolds leaves the spring going to the same height.
    QTest::mouseClick(&title, Qt::LeftButton);
    lane->resize(740, 200);
    // Still below the open height after the resize, so the resize did not jump the spring to its
    // end; the wait that follows shows that it still arrives.
    EXPECT_LT(lane->height(), open);
    ASSERT_TRUE(testing::waitUntil([&] { return lane->height() == open; }));

    // With reduced motion the chevron and the height must be at their end as soon as the click
    // returns, hence no waiting. The second click unfolds the lane again, so the one after the
    // narrowing folds it.
    env.look->setReducesMotion(true);
    QTest::mouseClick(&title, Qt::LeftButton);
    EXPECT_EQ(title.chevronTurn(), 0) << "at once";
    EXPECT_EQ(lane->height(), folded) << "at once";
    QTest::mouseClick(&title, Qt::LeftButton);
    env.look->setReducesMotion(false);

    // The lane is made too narrow for its three icons, so that there is an overflow control to
    // hover.
    lane->resize(80, 200);
    QTest::mouseClick(&title, Qt::LeftButton);
    ASSERT_EQ(lane->overflowControls().size(), 1U);
    MoreBandsView& more = *lane->overflowControls().front();
    // The event is sent directly, which keeps the test free of the real pointer. The amount is
    // below 1 at first and reaches 1 only after a while, since motion is allowed again.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&more, &enter);
    EXPECT_LT(more.hoverAmount(), 1);
    ASSERT_TRUE(testing::waitUntil([&] { return more.hoverAmount() == 1; }));
}

TEST_F(FloatingLaneTest, ChipsAreMeasuredAgainWhenTheTextSizeChanges) {
    show({bandOf("late-1", 0, 0, AgendaBand::Style::late)});
    const int before = bandRect(viewOf("late-1")).width();
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    // The view is looked up anew instead of kept from before, so the test does not depend on the
    // lane keeping the same one.
    EXPECT_GT(bandRect(viewOf("late-1")).width(), before);
}

TEST_F(FloatingLaneTest, ADragTheSidePanelWouldTakeShowsItsZoneAndOneFromThePanelDoesNot) {
    // The booking gives the panel something to take back: dropping the thing there would unplan
    // its moment, which is the drop expected below.
    store(task("t-ficus"), {bookedFor("o-1", "2025-03-20")});
    show({bandOf("a", 0, 2)});
    QMimeData ficus;
    ficus.setText("t-ficus");
    // Sends a fresh event on each call, because the accepted state belongs to the event. The
    // result tells whether the lane took the drag.
    const auto enter = [&] {
        QDragEnterEvent event(QPoint(300, 30), Qt::MoveAction, &ficus, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(lane.get(), &event);
        return event.isAccepted();
    };
    // The session has to know the dragged thing and where the drag began before the event arrives.
    // The same thing is refused when it comes from the panel and accepted otherwise.
    model->session().setDraggingTrackerId("t-ficus");
    model->session().setDragsFromPanel(true);
    EXPECT_FALSE(enter()) << "from the panel itself";
    EXPECT_FALSE(lane->dropZone()->drop());

    model->session().setDragsFromPanel(false);
    EXPECT_TRUE(enter());
    EXPECT_EQ(lane->dropZone()->drop(), PanelDrop::unplanMoment);
    // Leaving must clear the zone, or it would stay over the lane after the drag has gone.
    QDragLeaveEvent leave;
    QApplication::sendEvent(lane.get(), &leave);
    EXPECT_FALSE(lane->dropZone()->drop());
}

} // namespace
} // namespace norvalle
