/*
 * Drives the week canvas with synthetic mouse, context menu and tooltip events and checks what
 * they leave behind: the ghost on the canvas, the session's selection and event sheet, and the
 * times stored in the calendar. Tests give points in canvas coordinates, which the helpers turn
 * into widget coordinates and deliver synchronously, so results can be read on the next line.
 * Blocks come from a list the fixture holds, not from the model, so a moved event keeps its old
 * block until the test replaces it.
 */
#include "app/agenda/WeekCanvasPointer.hpp"

#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A week grid of 10 to 16 March 2025 whose columns are 100 wide, hours 8 to 20, with the
// blocks the test gives; the work calendar is the main agenda's, so its events move here.
class WeekCanvasPointerTest : public AgendaFixture {
protected:
    ViewEnvironment env;
    DayBridge paris{"Europe/Paris"};
    // What the grid's input callback reads; a block without a source, or whose source lies on
    // another day, is not shown.
    std::vector<GridBlock> blocks;
    // Declared after the blocks, so it is destroyed before the list its callback reads.
    std::unique_ptr<WeekGrid> grid;

    void SetUp() override {
        AgendaFixture::SetUp();
        // Decides which events can be dragged: those of cal-work can, while cal-family's serve as
        // the immovable ones.
        model->setMainAgendaChoice(MainAgendaChoice::calendar("cal-work"));
        env = environment();
        grid = std::make_unique<WeekGrid>(*model, env, drawing);
        // The scroll bar's width is added so that the canvas keeps 746: seven columns of 100 and
        // 46 beside them. Hence x = 160 falls in column 1, 260 in column 2 and 660 in column 6,
        // while 20 lies in the gutter.
        grid->resize(746 + 2 + grid->scrollArea()->verticalScrollBar()->sizeHint().width(), 1000);
        grid->show();
        showWeek(day("2025-03-10"));
        // The layout may settle only after events have run. Every coordinate in the tests rests on
        // this width, and a failed assertion here keeps the test body from running.
        ASSERT_TRUE(testing::waitUntil([&] { return canvas().columnWidth() == 100; }));
    }

    // Replaces the whole input, with the callback reading the fixture's list whenever it is
    // called. Call it again after changing that list.
    void showWeek(CalendarDate monday) {
        WeekGrid::Input input;
        for (int offset = 0; offset < 7; ++offset)
            input.days.push_back(monday.addingDays(offset));
        input.today = day("2025-03-14");
        input.blocks = [this](CalendarDate shown) {
            std::vector<GridBlock> onDay;
            for (const GridBlock& block : blocks)
                if (block.source && block.source->day == shown)
                    onDay.push_back(block);
            return onDay;
        };
        grid->setInput(std::move(input));
    }

    WeekCanvas& canvas() { return *grid->canvas(); }

    // A one-off event of a calendar, shown as a block of its day.
    AgendaEvent addShownEvent(const char* on, std::int64_t from, std::int64_t to,
                              const char* calendarId = "cal-work") {
        // The times are minutes since midnight in Paris: 690 becomes 11:30. The event is stored
        // first and then read back through the calendar, so the block's source carries the
        // identifier that a later move or resize writes to.
        StoreEvent stored;
        stored.calendarId = calendarId;
        stored.title = "Standup";
        stored.start = paris.instant(day(on), from / 60, from % 60, 0);
        stored.end = paris.instant(day(on), to / 60, to % 60, 0);
        const std::string identifier = calendars->addSeries(stored, {*stored.start});
        AgendaEvent shown;
        // The range starts an hour early and may return other events too, so the one just stored
        // is picked by its identifier.
        for (const AgendaEvent& found :
             calendar->events(*stored.start - std::chrono::hours{1}, *stored.end))
            if (found.eventIdentifier == identifier)
                shown = found;
        GridBlock block;
        block.id = shown.id;
        block.title = shown.title;
        block.start = WallTime{shown.start};
        block.end = WallTime{shown.end};
        block.source = std::make_shared<const AgendaEvent>(shown);
        blocks.push_back(block);
        // Setting the input again shows the new block and keeps the week on screen. A test that
        // needs another week must therefore show it before adding its event.
        showWeek(grid->input().days.front());
        return shown;
    }

    // Reads the calendar's own copy, not the block, as minutes since midnight. The day is not part
    // of the result, so tests of a move check it separately; the event must still exist.
    std::pair<std::int64_t, std::int64_t> storedTimes(const AgendaEvent& event) {
        const std::optional<StoreEvent> stored = calendars->event(event.eventIdentifier);
        return {paris.wallTime(*stored->start).minutes, paris.wallTime(*stored->end).minutes};
    }

    // Sends one mouse event at a point in canvas coordinates.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        const QPointF local = canvas().widgetPoint(at);
        // Follows Qt's convention: a move names no button as its cause, and the held buttons alone
        // tell a drag from a hover. A release names the left button but no longer counts it as
        // held.
        QMouseEvent event(type, local, canvas().mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void moveTo(QPointF at) { send(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void drag(QPointF from, QPointF to) {
        press(from);
        moveTo(to);
        release(to);
    }
    // Qt's own order for a double click: the second press arrives as the double-click event, after
    // a complete first click.
    void doubleClick(QPointF at) {
        press(at);
        release(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        release(at);
    }

    // Opens the canvas's context menu at a point in canvas coordinates, by the mouse or,
    // where the pointer last was, by the keyboard; the menu's item texts.
    QMenu* openMenu(QPointF at, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
        // Menus are children of the canvas, so old ones are deleted for the search below to find
        // the new one. A menu returned earlier is invalid after this call; the result is null if
        // none opened.
        for (QMenu* old : canvas().findChildren<QMenu*>())
            delete old;
        const QPoint local = canvas().widgetPoint(at).toPoint();
        QContextMenuEvent event(reason, local, canvas().mapToGlobal(local));
        QApplication::sendEvent(&canvas(), &event);
        return canvas().findChild<QMenu*>();
    }
    static QStringList texts(const QMenu& menu) {
        QStringList shown;
        for (QAction* action : menu.actions())
            shown << action->text();
        return shown;
    }
    void hover(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton); }

    // Empty both when no sheet is open and when the open one edits an existing event. Tests that
    // expect no sheet at all ask the session directly.
    std::optional<EventSheet::New> newEventSheet() const {
        const auto& sheet = model->session().eventSheet();
        if (!sheet)
            return std::nullopt;
        const auto* created = std::get_if<EventSheet::New>(&sheet->value);
        return created ? std::optional(*created) : std::nullopt;
    }
};

using Minutes = std::pair<std::int64_t, std::int64_t>;

// The last value is a length, not an end: a slot drawn from 600 to 645 gives 600 and 45.
std::tuple<CalendarDate, std::int64_t, std::int64_t> sheetTimes(const EventSheet::New& sheet) {
    return {sheet.day, sheet.time.minutes, sheet.minutes};
}

TEST_F(WeekCanvasPointerTest, DrawingOverEmptyCanvasShowsTheSpanThenOpensTheEditorWithoutGhost) {
    press({160, 100});
    moveTo({160, 130});
    // Column 1 is Tuesday 11 March, and the slot holds a start and an end, here 10:00 to 10:45.
    EXPECT_EQ(canvas().drawn(), (DrawnSlot{1, 600, 645}));
    release({160, 130});
    EXPECT_FALSE(canvas().drawn()) << "the ghost goes when the button comes up";
    ASSERT_TRUE(newEventSheet());
    EXPECT_EQ(sheetTimes(*newEventSheet()), std::tuple(day("2025-03-11"), 600, 45));

    model->session().setEventSheet(std::nullopt);
    // Drawn upwards from the same point, the span ends at 525 + 90 = 615, not at 600: the quarter
    // hour first pressed belongs to it in either direction.
    drag({160, 100}, {160, 40});
    EXPECT_EQ(sheetTimes(*newEventSheet()), std::tuple(day("2025-03-11"), 525, 90));

    model->session().setEventSheet(std::nullopt);
    // The press decides: the release lies over a day, yet nothing is drawn because the pull began
    // in the gutter.
    drag({20, 100}, {160, 200});
    EXPECT_FALSE(canvas().drawn());
    EXPECT_FALSE(model->session().eventSheet()) << "a drawing from the gutter opens nothing";
}

TEST_F(WeekCanvasPointerTest, AClickOrAShortPullClearsTheSelectionAndADoubleClickOpensANewEvent) {
    // A plain click, then a pull of 2 across and 2 down, about 2.8 points long. Selection and
    // tracker are set anew in each round, so the second cannot pass on what the first cleared.
    for (const QPointF end : {QPointF(160, 100), QPointF(162, 102)}) {
        model->session().setSelection(Selection{Selection::Booking{"t-ficus"}});
        model->session().setChosenTrackerId("t-ficus");
        drag({160, 100}, end);
        EXPECT_FALSE(model->session().selection()) << end.x();
        EXPECT_FALSE(model->session().chosenTrackerId()) << end.x();
        EXPECT_FALSE(model->session().eventSheet()) << "under 4 points nothing is drawn";
    }

    doubleClick({260, 570});
    ASSERT_TRUE(newEventSheet());
    // 1140 is 19:00, and the hour ends at 1200, the grid's last hour.
    EXPECT_EQ(sheetTimes(*newEventSheet()), std::tuple(day("2025-03-12"), 1140, 60));

    model->session().setEventSheet(std::nullopt);
    doubleClick({20, 100});
    EXPECT_FALSE(model->session().eventSheet()) << "the gutter";
}

TEST_F(WeekCanvasPointerTest, TheEmptyCanvasMenuOpensANewEventAtTheHalfHourUnderThePointer) {
    QMenu* menu = openMenu({260, 570});
    ASSERT_TRUE(menu);
    EXPECT_EQ(texts(*menu), QStringList{"New &Event"});
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    menu->actions()[0]->trigger();
    ASSERT_TRUE(newEventSheet());
    EXPECT_EQ(sheetTimes(*newEventSheet()), std::tuple(day("2025-03-12"), 1140, 60))
        << "the same slot as a double click there";

    model->session().setEventSheet(std::nullopt);
    // The keyboard request carries the point (0, 0), which must not be used; the hover before it
    // gives column 6, Sunday 16 March, at 480, which is 8:00.
    hover({660, 20});
    menu = openMenu({0, 0}, QContextMenuEvent::Keyboard);
    ASSERT_TRUE(menu);
    menu->actions()[0]->trigger();
    ASSERT_TRUE(newEventSheet()) << "from the keyboard, where the pointer last was";
    EXPECT_EQ(sheetTimes(*newEventSheet()), std::tuple(day("2025-03-16"), 480, 60));

    model->session().setEventSheet(std::nullopt);
    menu = openMenu({20, 100});
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->actions()[0]->isEnabled()) << "the gutter has no slot";
    // Even when triggered directly, the disabled entry must leave the sheet closed.
    menu->actions()[0]->trigger();
    EXPECT_FALSE(model->session().eventSheet());
}

TEST_F(WeekCanvasPointerTest, ABlockKeepsItsOwnMenuAndTheEmptyCanvasAloneTellsHowToMakeAnEvent) {
    addShownEvent("2025-03-11", 600, 690);
    const BlockFrame frame = canvas().faces()[0].frame;
    // Ten in and twenty down from the corner is the block's body, well clear of the resize handle
    // at its lower edge.
    const QPointF body(frame.x + 10, frame.y + 20);
    QMenu* menu = openMenu(body);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(texts(*menu).contains("New &Event")) << "the event's own menu";

    EXPECT_EQ(canvas().helpAt({260, 570}), "Double-click to create an event");
    EXPECT_EQ(canvas().helpAt(body), QString()) << "over a block";
    EXPECT_EQ(canvas().helpAt({20, 100}), QString()) << "over the hour labels";
    const QPoint local = canvas().widgetPoint({260, 570}).toPoint();
    // The same text is checked through a real tooltip event, which shows that the canvas answers
    // it. The tooltip is global to the application, so it is hidden afterwards.
    QHelpEvent help(QEvent::ToolTip, local, canvas().mapToGlobal(local));
    QApplication::sendEvent(&canvas(), &help);
    EXPECT_TRUE(QToolTip::text().contains("Double-click to create an event"));
    QToolTip::hideText();
}

TEST_F(WeekCanvasPointerTest, AMovableEventMovesAndResizesFromTheGhostToTheCalendar) {
    const AgendaEvent event = addShownEvent("2025-03-11", 600, 690);
    ASSERT_EQ(canvas().faces().size(), 1u);
    const BlockFrame frame = canvas().faces()[0].frame;
    const QPointF body(frame.x + 10, frame.y + 20);

    press(body);
    // One column is 100 wide, so the event goes from column 1 to 2. Six points down is enough to
    // snap one quarter hour on: 600 to 690 becomes 615 to 705, still 90 minutes long.
    moveTo(body + QPointF(100, 6));
    ASSERT_TRUE(canvas().moving());
    EXPECT_EQ(*canvas().moving(), (MovingEvent{"Standup", 2, 615, 705}));
    release(body + QPointF(100, 6));
    EXPECT_FALSE(canvas().moving());
    EXPECT_EQ(storedTimes(event), Minutes(615, 705));
    EXPECT_EQ(paris.day(*calendars->event(event.eventIdentifier)->start), day("2025-03-12"));

    // The block as the grid shows it now, resized by its handle far below the grid.
    blocks.clear();
    const AgendaEvent moved = addShownEvent("2025-03-13", 600, 690);
    const BlockFrame movedFrame = canvas().faces()[0].frame;
    const QPointF handle(movedFrame.x + 10, movedFrame.y + movedFrame.height - 2);
    EXPECT_EQ(canvas().hitAt(handle).part, WeekCanvas::Hit::Part::handle);
    // The pull ends far beyond the canvas, so the end is held at the close of the day while the
    // start stays at 600. The end is compared as an instant, since midnight belongs to the
    // following date.
    drag(handle, {handle.x(), 5000});
    const std::optional<StoreEvent> resized = calendars->event(moved.eventIdentifier);
    EXPECT_EQ(paris.wallTime(*resized->start).minutes, 600);
    EXPECT_EQ(*resized->end, paris.instant(day("2025-03-14"), 0, 0, 0)) << "midnight";
}

TEST_F(WeekCanvasPointerTest, MaskedTitlesShowBusyOnTheMovingGhost) {
    addShownEvent("2025-03-11", 600, 690);
    // Masking is switched on after the block was made, so the block still carries "Standup" and
    // the ghost has to replace the title itself.
    model->setMaskedForCapture(true);
    const BlockFrame frame = canvas().faces()[0].frame;
    press({frame.x + 10, frame.y + 20});
    moveTo({frame.x + 10, frame.y + 60});
    ASSERT_TRUE(canvas().moving());
    EXPECT_EQ(canvas().moving()->title, env.text("agenda.busy").toStdString());
    release({frame.x + 10, frame.y + 60});
}

TEST_F(WeekCanvasPointerTest, AnImmovableEventHasNoHandleAndADragExplainsWhy) {
    const AgendaEvent event = addShownEvent("2025-03-11", 600, 690, "cal-family");
    const BlockFrame frame = canvas().faces()[0].frame;
    // The same spot, 2 above the lower edge, is the handle on a movable event; here it counts as
    // the event's body.
    const QPointF bottom(frame.x + 10, frame.y + frame.height - 2);
    EXPECT_EQ(canvas().hitAt(bottom).part, WeekCanvas::Hit::Part::event) << "no handle";
    press(bottom);
    // The pull is far longer than the 4 points that start a drag, so the missing ghost comes from
    // the calendar and not from too short a move.
    moveTo(bottom + QPointF(0, 60));
    EXPECT_FALSE(canvas().moving());
    release(bottom + QPointF(0, 60));
    EXPECT_TRUE(model->toast()) << "the model says why";
    EXPECT_EQ(storedTimes(event), Minutes(600, 690));
}

TEST_F(WeekCanvasPointerTest, AnEventBlockIsChosenByAClickAndOpenedByADoubleClick) {
    const AgendaEvent event = addShownEvent("2025-03-11", 600, 690);
    const BlockFrame frame = canvas().faces()[0].frame;
    const QPointF body(frame.x + 10, frame.y + 20);
    press(body);
    release(body);
    // The first click only selects. The sheet is checked before the double click, which would
    // otherwise hide one opened too early.
    EXPECT_EQ(model->session().selection(), Selection{Selection::EventItem{event}});
    EXPECT_FALSE(model->session().eventSheet());
    doubleClick(body);
    ASSERT_TRUE(model->session().eventSheet());
    const auto* edit = std::get_if<EventSheet::Edit>(&model->session().eventSheet()->value);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->event, event);
}

TEST_F(WeekCanvasPointerTest, AMoveKeepsTheWallTimeOverTheSpringChange) {
    showWeek(day("2025-03-24"));
    const AgendaEvent event = addShownEvent("2025-03-29", 600, 660);
    const BlockFrame frame = canvas().faces()[0].frame;
    // One column to the right at the same height, from Saturday to Sunday 30 March. That night has
    // an hour less, so adding 24 hours to the instant would give 11:00; the move has to keep the
    // wall time instead.
    drag({frame.x + 10, frame.y + 20}, {frame.x + 110, frame.y + 20});
    EXPECT_EQ(paris.day(*calendars->event(event.eventIdentifier)->start), day("2025-03-30"));
    EXPECT_EQ(storedTimes(event), Minutes(600, 660)) << "10:00 on the day the clocks go forward";
}

TEST_F(WeekCanvasPointerTest, APendingCompletionLightsItsDayWithoutTimeAndShowsADoneGhostWithOne) {
    store(task("t-ficus"));
    // Without a time there is no place for it in the hours, so the day's header is lit instead.
    // Once a time is given the two swap: the header goes dark and the ghost stands in column 2, 12
    // March.
    model->session().setPendingCompletion(
        PendingCompletion{"t-ficus", "Water the ficus", day("2025-03-12"), std::nullopt});
    EXPECT_TRUE(grid->header()->isLit(day("2025-03-12")));
    EXPECT_FALSE(canvas().pendingGhost());

    model->session().setPendingCompletion(
        PendingCompletion{"t-ficus", "Water the ficus", day("2025-03-12"), WallTime{600}});
    EXPECT_FALSE(grid->header()->isLit(day("2025-03-12")));
    ASSERT_TRUE(canvas().pendingGhost());
    EXPECT_EQ(canvas().pendingGhost()->column, 2u);
    // The ghost shows the thing as done while the completion is still pending.
    EXPECT_TRUE(canvas().pendingGhost()->thing.isDone);

    model->session().setPendingCompletion(std::nullopt);
    EXPECT_FALSE(canvas().pendingGhost());
}

} // namespace
} // namespace norvalle
