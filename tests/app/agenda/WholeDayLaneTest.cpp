// The whole-day lane over the real model: where its bars and "+N" labels stand, what they
// say while titles are masked, what a click, a double click and a pull on each kind of
// bar do, and its columns as whole-day drop targets.
#include "app/agenda/WholeDayLane.hpp"

#include "app/agenda/WholeDayBar.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/BlockResource.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDragMoveEvent>
#include <QLabel>
#include <QMimeData>
#include <QToolTip>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The id equals the title, so an event's identity stays distinct in a test as long as its titles
// are.
AgendaEvent eventTitled(const char* title) {
    AgendaEvent event;
    event.id = title;
    event.title = title;
    event.isAllDay = true;
    return event;
}

// The title is also the placement's id, by which barOf finds the bar. The flags before and after
// say that the event goes on beyond the shown week on that side.
WholeDayEntry eventIn(const char* title, std::int64_t row, std::int64_t first, std::int64_t last,
                      bool before = false, bool after = false) {
    return {eventTitled(title), WholeDayPlacement{title, first, last, row, before, after}};
}

// A lane over 10 to 16 March 2025, 746 wide: columns of 100 right of the 46-point gutter.
class WholeDayLaneTest : public AgendaFixture {
protected:
    ViewEnvironment env;
    // Stands in for the drop target the lane reads and writes through its delegate, so a test can
    // see which day is lit.
    std::optional<CalendarDate> target;
    // Declared after env and target, so it is destroyed before them while its references and
    // callbacks still hold.
    std::unique_ptr<WholeDayLane> lane;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        store(task("t-ficus"));
        // The setter uses the lane member, which is null until this assignment ends, so it may run
        // only after construction.
        lane = std::make_unique<WholeDayLane>(
            *model, env, drawing,
            WholeDayDropDelegate::Target{[this] { return target; },
                                         [this](std::optional<CalendarDate> day) {
                                             target = day;
                                             lane->update();
                                         }});
        lane->resize(746, 200);
    }

    // Replaces the lane's whole input. Bars should be looked up after this call, since the new
    // entries decide which bars exist.
    void show(std::vector<WholeDayEntry> entries, std::int64_t maxRows) {
        WholeDayLane::Input input;
        input.entries = std::move(entries);
        for (int offset = 0; offset < 7; ++offset)
            input.days.push_back(day("2025-03-10").addingDays(offset));
        input.today = day("2025-03-14");
        input.maxRows = maxRows;
        lane->setInput(std::move(input));
    }

    // The top of a row's item, centred in the row.
    double itemTop(std::int64_t row) const {
        // Counts up from the bottom of the hinted height, so space above the rows does not matter.
        // The 200 points the lane was resized to play no part.
        const double areaTop = lane->sizeHint().height() - WholeDayLane::bottomPadding -
                               static_cast<double>(lane->rows().laneRows) * lane->rowHeight();
        return areaTop + static_cast<double>(row) * lane->rowHeight() +
               (lane->rowHeight() - lane->itemHeight()) / 2;
    }

    // Gives null when the entry has no bar, as when it is only counted on its days.
    WholeDayBar* barOf(const std::string& id) const {
        for (WholeDayBar* bar : lane->bars())
            if (bar->entry().id() == id)
                return bar;
        return nullptr;
    }
};

TEST_F(WholeDayLaneTest, BarsStandInTheirRowsAndDaysAndTheRestCountUnderThemOnEachDay) {
    // Two rows are allowed, so a and b get bars and c and d are only counted: c on days 0 to 2, d
    // on day 1.
    show({eventIn("a", 0, 0, 6), eventIn("b", 1, 0, 0), eventIn("c", 2, 0, 2),
          eventIn("d", 3, 1, 1)},
         2);
    ASSERT_EQ(lane->bars().size(), 2U);
    const QRect b = barOf("b")->geometry();
    EXPECT_EQ(b.x(), 46);
    EXPECT_EQ(b.width(), 100);
    EXPECT_NEAR(b.y(), itemTop(1), 1);
    EXPECT_EQ(barOf("a")->geometry().width(), 700);
    EXPECT_EQ(lane->rows().laneRows, 3) << "two rows of bars and one of counts";
    EXPECT_GE(lane->sizeHint().height(), 3 * lane->rowHeight() + WholeDayLane::bottomPadding);

    const struct {
        std::size_t day;
        const char* text;
        const char* titles;
    } counts[] = {{0, "+1", "c"}, {1, "+2", "c, d"}, {2, "+1", "c"}};
    for (const auto& count : counts) {
        QLabel* more = lane->moreLabel(count.day);
        ASSERT_TRUE(more) << count.day;
        EXPECT_EQ(more->text(), count.text);
        // Dropping the plus sign leaves the number, so "+2" is read as "2 more".
        EXPECT_EQ(more->accessibleName(), QString(count.text).mid(1) + " more");
        EXPECT_EQ(more->accessibleDescription(), count.titles);
        EXPECT_TRUE(more->toolTip().contains(count.titles));
        EXPECT_EQ(more->x(), 46 + 100 * static_cast<int>(count.day));
        EXPECT_NEAR(more->y(), itemTop(2), 1);
    }
    EXPECT_FALSE(lane->moreLabel(3));

    // One line: the first entry leads it over its days, what they hide counted after it.
    show({eventIn("a", 0, 0, 6), eventIn("c", 2, 0, 2)}, 0);
    EXPECT_EQ(lane->rows().laneRows, 1) << "one line";
    ASSERT_EQ(lane->bars().size(), 1U);
    ASSERT_TRUE(lane->moreLabel(0));
    EXPECT_EQ(lane->moreLabel(0)->text(), "+1");
    EXPECT_EQ(lane->moreLabel(0)->accessibleDescription(), "c");
    EXPECT_NEAR(lane->moreLabel(0)->y(), itemTop(0), 1);
    EXPECT_NEAR(barOf("a")->geometry().center().y(), lane->moreLabel(0)->geometry().center().y(),
                1);
    EXPECT_LE(barOf("a")->geometry().right(), lane->moreLabel(0)->x());
    // The last column ends at 46 + 700 = 746, so the label reaches almost to that edge.
    EXPECT_GE(lane->moreLabel(0)->geometry().right(), 740) << "at the end of its days";

    // Four rows are allowed and one is used, with nothing hidden, so no row for counts is added.
    show({eventIn("a", 0, 0, 6)}, 4);
    EXPECT_EQ(lane->rows().laneRows, 1) << "as tall as the rows used";
    EXPECT_FALSE(lane->moreLabel(0));
}

TEST_F(WholeDayLaneTest, MaskedTitlesHideEventsButNotTheUsersOwnItemsAndChevronsAreNotRead) {
    DoneSlot done{"t-ficus", "o-1", "Water the ficus", "home", false, day("2025-03-11"), {}};
    // Row 4 is beyond the limit of two, so the event with markup in its title is seen only through
    // day 2's count. The completion in row 1 has a bar.
    show({eventIn("Holiday", 0, 0, 6, true, true),
          {done, {"done-o-1", 1, 1, 1}},
          eventIn("<i>Fair</i>", 4, 2, 2)},
         2);
    WholeDayBar* holiday = barOf("Holiday");
    ASSERT_TRUE(holiday);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(holiday);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Holiday");
    EXPECT_EQ(spoken->childCount(), 0) << "the chevrons are drawn, not read";
    EXPECT_EQ(barOf("done-o-1")->spokenLabel(),
              QString::fromStdString(doneOnToastText(englishTexts(), "Water the ficus",
                                                     day("2025-03-11"), std::nullopt)));

    // The bar pointer taken earlier is used again after this: masking changes what existing bars
    // say without a new input.
    model->setMaskedForCapture(true);
    EXPECT_EQ(holiday->shownTitle(), "Busy");
    EXPECT_EQ(holiday->accessibleName(), "Busy");
    EXPECT_EQ(barOf("done-o-1")->shownTitle(), "Water the ficus");
    EXPECT_EQ(lane->moreLabel(2)->accessibleDescription(), "Busy");
    model->setMaskedForCapture(false);
    EXPECT_EQ(lane->moreLabel(2)->accessibleDescription(), "<i>Fair</i>");
    // The tooltip is rich text and needs the title escaped, while the accessible description is
    // plain and carries it unchanged.
    EXPECT_TRUE(lane->moreLabel(2)->toolTip().contains("&lt;i&gt;Fair")) << "escaped, not markup";
}

TEST_F(WholeDayLaneTest, EachBarSelectsOpensAndDragsAsItsKindDoes) {
    // Stored again with completion o-1, so that the model can supply a real done slot for 11
    // March.
    store(task("t-ficus"), {ActionFixture::doneOn("o-1", "2025-03-11", "2025-03-11")});
    const Entry ficus = *model->entry("t-ficus");
    const Slot planned{ficus, day("2025-03-12"), WallTime{0}, true};
    const std::vector<DoneSlot> doneSlots = model->doneSlots(day("2025-03-11"));
    ASSERT_EQ(doneSlots.size(), 1U);
    const DoneSlot done = doneSlots.front();
    show({eventIn("Holiday", 0, 0, 1),
          {planned, {planned.identity(), 2, 2, 1}},
          {done, {done.identity(), 3, 3, 1}}},
         4);
    AppSession& session = model->session();
    const auto clickOn = [](WholeDayBar* bar) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(20, 8));
    };
    // A single click goes first, as in a real double click, so the bar also handles opening when
    // it is already selected.
    const auto doubleClickOn = [&](WholeDayBar* bar) {
        clickOn(bar);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(20, 8));
    };

    WholeDayBar* holiday = barOf("Holiday");
    clickOn(holiday);
    EXPECT_EQ(session.selection(),
              (Selection{Selection::EventItem{std::get<AgendaEvent>(holiday->entry().item)}}));
    EXPECT_TRUE(holiday->isSelected());
    doubleClickOn(holiday);
    ASSERT_TRUE(session.eventSheet());
    EXPECT_TRUE(std::holds_alternative<EventSheet::Edit>(session.eventSheet()->value));
    // Sheet and selection are cleared so that the checks after the pull, and the later one for no
    // sheet, cannot be met or broken by what the clicks left.
    session.setEventSheet(std::nullopt);
    session.setSelection(std::nullopt);
    QTest::mousePress(holiday, Qt::LeftButton, {}, QPoint(20, 8));
    // Four points of movement are enough to count as a pull, and the release after it must not be
    // taken for a click.
    QTest::mouseMove(holiday, QPoint(24, 8));
    QTest::mouseRelease(holiday, Qt::LeftButton, {}, QPoint(24, 8));
    EXPECT_TRUE(model->toast()) << "a pull says why the event stays";
    EXPECT_FALSE(session.selection()) << "and selects nothing";

    clickOn(barOf(planned.identity()));
    // Selecting a planned slot also chooses its tracker, but the tracker opens only on the double
    // click.
    EXPECT_EQ(session.selection(), (Selection{Selection::Booking{"t-ficus"}}));
    EXPECT_EQ(session.chosenTrackerId(), "t-ficus");
    doubleClickOn(barOf(planned.identity()));
    EXPECT_EQ(session.selectedTrackerId(), "t-ficus") << "no linked event: the thing opens";
    EXPECT_FALSE(session.eventSheet());

    // The planned slot opened the same tracker, so without this reset the last check would pass
    // even if the completion opened nothing.
    session.setSelectedTrackerId(std::nullopt);
    clickOn(barOf(done.identity()));
    EXPECT_EQ(session.selection(), (Selection{Selection::Done{"o-1"}}));
    doubleClickOn(barOf(done.identity()));
    EXPECT_EQ(session.selectedTrackerId(), "t-ficus");
}

// A title cut short in one day's column is the bar's tooltip, whole; a title that fits
// keeps the tooltip its kind has: an event's title, a completion's drag hint, or none.
TEST_F(WholeDayLaneTest, ABarThatCutsItsTitleShowsItWholeAsItsTooltip) {
    const std::string longTitle = "Renew the passport at the town hall before the summer";
    Tracker passport = task("t-passport");
    passport.title = longTitle;
    store(passport);
    Tracker tea = task("t-tea");
    tea.title = "Tea";
    store(tea);
    const Slot longPlanned{*model->entry("t-passport"), day("2025-03-12"), WallTime{0}, true};
    const Slot shortPlanned{*model->entry("t-tea"), day("2025-03-13"), WallTime{0}, true};
    const DoneSlot longDone{"t-passport", "o-1", longTitle, "home", false, day("2025-03-10"), {}};
    const DoneSlot shortDone{"t-ficus", "o-2", "Ficus", "home", false, day("2025-03-11"), {}};
    // Six entries share row 0, one on each day from 10 to 15 March, so every bar has a single
    // 100-point column and only the title's length decides whether it is cut.
    show({{longDone, {longDone.identity(), 0, 0, 0}},
          {shortDone, {shortDone.identity(), 1, 1, 0}},
          {longPlanned, {longPlanned.identity(), 2, 2, 0}},
          {shortPlanned, {shortPlanned.identity(), 3, 3, 0}},
          eventIn("Quarterly budget review with the whole team", 0, 4, 4),
          eventIn("Fair", 0, 5, 5)},
         4);
    const QString hint = env.text("card.dragLabelMove");
    const struct {
        std::string id;
        QString toolTip;
    } cases[] = {
        {longDone.identity(), QString::fromStdString(longTitle) + '\n' + hint},
        {shortDone.identity(), hint},
        {longPlanned.identity(), QString::fromStdString(longTitle)},
        {shortPlanned.identity(), QString()},
        {"Quarterly budget review with the whole team",
         "Quarterly budget review with the whole team"},
        {"Fair", "Fair"},
    };
    for (const auto& c : cases) {
        WholeDayBar* bar = barOf(c.id);
        ASSERT_TRUE(bar) << c.id;
        EXPECT_EQ(bar->toolTipText(), c.toolTip) << c.id;
        if (c.toolTip.isEmpty())
            continue;
        // Sending the help event directly shows the tooltip without waiting for the pointer to
        // rest.
        QHelpEvent help(QEvent::ToolTip, bar->rect().center(),
                        bar->mapToGlobal(bar->rect().center()));
        QApplication::sendEvent(bar, &help);
        // The shown text is rich, so the expected title is escaped, and only its first line is
        // compared.
        EXPECT_TRUE(QToolTip::text().contains(c.toolTip.split('\n').front().toHtmlEscaped()))
            << c.id;
        // Hidden again so that the next case cannot match the text of this one.
        QToolTip::hideText();
    }
    EXPECT_NE(barOf(longPlanned.identity())->fittedTitle(), QString::fromStdString(longTitle))
        << "drawn cut short";
}

// However narrow its days, a bar draws its title whole, or at least its first five letters
// and "…", else no title at all, its marks and tooltip telling it: "Jour…" told nothing.
// An event's bar, which has no mark, is then not drawn empty but counted on its day.
TEST_F(WholeDayLaneTest, ABarShowsItsTitleWholeOrItsReadableStartElseNone) {
    // "Fair" has only four letters, too few for a shortened form, so it is either drawn whole or
    // counted.
    const char* titles[] = {"Journée pédagogique", "Livraison du canapé", "Fair"};
    // Every width between: the elision measures otherwise than the readable start and
    // dropped a letter at some of them.
    for (int column = 36; column <= 100; ++column) {
        lane->resize(static_cast<int>(WholeDayLane::gutter) + 7 * column, 200);
        // Each title has one day of its own in row 0, so a day's index is also its title's index,
        // and a bar that is left out makes its day's count exactly "+1".
        show(
            {eventIn(titles[0], 0, 0, 0), eventIn(titles[1], 0, 1, 1), eventIn(titles[2], 0, 2, 2)},
            4);
        for (std::size_t day = 0; day < std::size(titles); ++day) {
            const char* title = titles[day];
            const QString whole = QString::fromUtf8(title);
            WholeDayBar* bar = barOf(title);
            // A bar that would draw nothing is counted on its day instead.
            if (!bar) {
                const QLabel* count = lane->moreLabel(day);
                ASSERT_TRUE(count) << title << " at " << column << " is neither drawn nor counted";
                EXPECT_EQ(count->text(), "+1") << title << " at " << column;
                EXPECT_TRUE(count->accessibleDescription().contains(whole)) << title;
                EXPECT_TRUE(QRectF(count->geometry()).intersects(lane->rect())) << title;
                continue;
            }
            // The title may be painted in several pieces, which are joined before comparing.
            QString drawn;
            for (const DrawnText& text : drawnTexts(*bar))
                drawn += text.text;
            ASSERT_FALSE(drawn.isEmpty()) << title << " at " << column << ": an empty bar";
            if (drawn == whole)
                continue;
            ASSERT_TRUE(drawn.endsWith(u'…'))
                << title << " at " << column << ": " << drawn.toStdString();
            EXPECT_TRUE(whole.startsWith(drawn.chopped(1))) << drawn.toStdString();
            // Five letters and the ellipsis make six characters.
            EXPECT_GE(drawn.size(), 6) << title << " at " << column << ": " << drawn.toStdString();
        }
    }
}

// A lane with room for one line shows the entries of its first row there with their
// titles, at least their first five letters and "…", each followed by the count of what its
// days hide; the other days keep their own counts. An entry whose days cannot hold its
// title's start is counted; where none holds it, every day shows its count, as "+5 +1 +1"
// told before. In a least window at one and a half times the text, a one-day first entry
// left a two-day one counted: "+1 +2 +1 +1".
TEST_F(WholeDayLaneTest, ALaneOfOneLineLeadsWithTheTitlesItsDaysHoldBeforeTheCounts) {
    const char* const ski = "Ski holiday with the cousins";
    const struct {
        int column;
        std::int64_t leadLast;
        // The bars drawn, left to right.
        std::vector<const char*> titles;
        // The labels by day from day 0, with an empty string where a day has none and trailing
        // empty ones left out.
        std::vector<const char*> counts;
        // A one-day entry first in the first row, the ski holiday after it over days 4 to 6.
        bool weekend = false;
    } cases[] = {
        {100, 6, {ski}, {"+2"}},
        {52, 6, {ski}, {"+2"}},
        {52, 1, {ski}, {"+2", "", "+1", "+1"}},
        {36, 0, {}, {"+3", "+2", "+1", "+1"}},
        {36, 0, {ski}, {"+3", "+2", "+1", "+1"}, true},
        {100, 0, {"Fête", ski}, {"+2", "+2", "+1", "+1"}, true},
    };
    for (const auto& c : cases) {
        lane->resize(static_cast<int>(WholeDayLane::gutter) + 7 * c.column, 200);
        std::vector<WholeDayEntry> entries{eventIn(c.weekend ? "Fête" : ski, 0, 0, c.leadLast),
                                           eventIn("Fair", 1, 0, 1), eventIn("Market", 2, 0, 3)};
        if (c.weekend)
            entries.push_back(eventIn(ski, 0, 4, 6));
        show(std::move(entries), 0);
        const std::string name = std::to_string(c.column) + " wide over " +
                                 std::to_string(c.leadLast + 1) + " days" +
                                 (c.weekend ? ", a weekend after" : "");
        EXPECT_EQ(lane->rows().laneRows, 1) << name;
        std::vector<WholeDayBar*> bars = lane->bars();
        // Sorted by position because the expected titles run left to right, whatever order the
        // lane keeps its bars in.
        std::sort(bars.begin(), bars.end(),
                  [](WholeDayBar* a, WholeDayBar* b) { return a->x() < b->x(); });
        ASSERT_EQ(bars.size(), c.titles.size()) << name;
        for (std::size_t index = 0; index < bars.size(); ++index) {
            const QString title = QString::fromUtf8(c.titles[index]);
            QString drawn;
            for (const DrawnText& text : drawnTexts(*bars[index]))
                drawn += text.text;
            EXPECT_TRUE(drawn == title || (drawn.endsWith(u'…') && drawn.size() >= 6 &&
                                           title.startsWith(drawn.chopped(1))))
                << name << ": " << drawn.toStdString();
        }
        std::vector<std::string> counts;
        for (std::size_t day = 0; day < 7; ++day)
            counts.push_back(lane->moreLabel(day) ? lane->moreLabel(day)->text().toStdString()
                                                  : "");
        // Only trailing gaps are dropped. Those in between stay, since an entry's place in the
        // list is its day.
        while (!counts.empty() && counts.back().empty())
            counts.pop_back();
        EXPECT_EQ(counts, std::vector<std::string>(c.counts.begin(), c.counts.end())) << name;
    }
}

TEST_F(WholeDayLaneTest, ADragOverADayColumnLightsItAndLeavingClearsIt) {
    show({eventIn("Holiday", 0, 0, 1)}, 4);
    QMimeData ficus;
    ficus.setText("t-ficus");
    // The session is told of the drag as well as the mime data, as both belong to a drag that
    // starts inside the program.
    model->session().setDraggingTrackerId("t-ficus");
    // Sends one drag event at a point and returns whether the lane accepted it. The same event
    // class serves for entering and moving, with the type telling them apart.
    const auto drag = [&](QEvent::Type type, QPoint at) {
        QDragMoveEvent event(at, Qt::MoveAction, &ficus, Qt::LeftButton, Qt::NoModifier, type);
        QApplication::sendEvent(lane.get(), &event);
        return event.isAccepted();
    };
    const int y = static_cast<int>(itemTop(0)) + 4;
    // (260 - 46) / 100 is 2.14, so column 2, which is 12 March. The next point, x 360, falls in
    // column 3.
    drag(QEvent::DragEnter, {260, y});
    EXPECT_EQ(target, day("2025-03-12"));
    EXPECT_TRUE(drag(QEvent::DragMove, {360, y}));
    EXPECT_EQ(target, day("2025-03-13"));
    EXPECT_FALSE(drag(QEvent::DragMove, {20, y})) << "the gutter";
    EXPECT_FALSE(target);
    // Lights 10 March again, because the gutter had cleared the target and leaving would otherwise
    // have nothing to clear.
    drag(QEvent::DragMove, {60, y});
    QDragLeaveEvent leave;
    QApplication::sendEvent(lane.get(), &leave);
    EXPECT_FALSE(target);
}

} // namespace
} // namespace norvalle
