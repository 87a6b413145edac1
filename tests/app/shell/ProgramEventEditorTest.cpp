// The program's window with its real screens and sheets: a double click on the week
// grid's free hours, on a day of the month grid or on an event opens the event editor.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/pile/EventEditorSheet.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/DayItemRow.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The helpers look up the canvas, the dialog and the sheet anew at each call, so a test sees the
// editor that is open now and not one closed before.
class ProgramEventEditorTest : public ProgramWindowFixture {
protected:
    WeekCanvas& canvas() const {
        auto* agenda = program->window().findChild<AgendaView*>();
        EXPECT_TRUE(agenda);
        return *agenda->weekGrid()->canvas();
    }
    // The canvas gets a first click's press and release before the double click, as from a real
    // pointer, so whatever a single click does happens as well. Settling afterwards gives the
    // sheet time to open before the caller looks for it.
    void doubleClick(QPoint at) {
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, at);
        settle();
    }
    // Null while no event editor is open. The cast is unchecked and relies on the window's content
    // being a RootView.
    QDialog* editorDialog() const {
        auto* root = static_cast<RootView*>(program->window().content());
        return root->sheets().sheet(RootSheets::Kind::eventEditor).dialog();
    }
    // The window's widgets of that class that show: findChildren tells apart only
    // classes that declare a meta object of their own.
    template <class View> std::vector<View*> shown() const {
        std::vector<View*> found;
        // A widget inside a hidden parent does not count as visible either, so screens that are
        // not showing add nothing.
        for (QWidget* widget : program->window().findChildren<QWidget*>())
            if (auto* view = dynamic_cast<View*>(widget); view && view->isVisible())
                found.push_back(view);
        return found;
    }
    // Null both without a dialog and with a dialog that holds no such sheet, so one check on the
    // result covers the two.
    EventEditorSheet* editor() const {
        QDialog* dialog = editorDialog();
        if (dialog)
            for (QWidget* widget : dialog->findChildren<QWidget*>())
                if (auto* sheet = dynamic_cast<EventEditorSheet*>(widget))
                    return sheet;
        return nullptr;
    }

    void saveConcert() {
        // A failed save ends this helper but not the test calling it, which then stops where it
        // looks for the event.
        ASSERT_TRUE(model->saveEvent(
            EventDraft{"Concert", paris.instant(day12, 10, 0), paris.instant(day12, 11, 0), false,
                       "", OwnAgendaEvents::calendarId, std::nullopt, EventStatus::confirmed},
            std::nullopt, CalendarService::Span::thisEvent));
        settle();
    }

    const DayBridge paris{"Europe/Paris"};
    // A Wednesday, so the day after, where the tests want free hours, lies in the same week.
    const CalendarDate day12 = CalendarDate::parse("2025-03-12");
};

TEST_F(ProgramEventEditorTest, ADoubleClickOnFreeHoursOrOnAnEventOpensTheEditor) {
    saveConcert();
    const BlockFace* concert = nullptr;
    for (const BlockFace& face : canvas().faces())
        if (face.block.source && face.block.source->title == "Concert")
            concert = &face;
    ASSERT_TRUE(concert);
    // Frames are in canvas coordinates and the mouse needs the widget's. One and a half widths
    // from the block's left edge is the middle of the next column if the block fills its own: with
    // x 100 and width 120, that is 280, between 220 and 340.
    const QPoint onConcert =
        canvas().widgetPoint({concert->frame.x + 10, concert->frame.y + 10}).toPoint();
    // The same hour a day later is free.
    const QPoint free =
        canvas()
            .widgetPoint({concert->frame.x + concert->frame.width * 1.5, concert->frame.y + 10})
            .toPoint();
    // Goes back from the widget's point to the canvas to make sure no block lies there, since a
    // hit would open that event instead of a new one.
    ASSERT_EQ(canvas().faceAt(canvas().canvasPoint(free)), nullptr);

    doubleClick(free);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->heading()->text(), "New event");
    // The click was 10 below the top of a block starting at 10:00, and the draft starts at 10:00
    // exactly.
    EXPECT_EQ(editor()->draft().start, paris.instant(CalendarDate::parse("2025-03-13"), 10, 0));
    // However it closes, the editor's message goes with it.
    model->setErrorMessage("The event could not be saved.");
    editorDialog()->close();
    settle();
    EXPECT_FALSE(model->session().eventSheet());
    EXPECT_EQ(model->errorMessage(), std::nullopt);

    // The point found earlier still holds, as the first editor was closed without saving and the
    // concert has not moved.
    doubleClick(onConcert);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->heading()->text(), "Edit event");
    EXPECT_EQ(editor()->titleField()->text(), "Concert");
}

TEST_F(ProgramEventEditorTest, ADoubleClickOnAMonthDayOrOnItsEventOpensTheEditor) {
    saveConcert();
    model->session().setAgendaMode(AgendaMode::month);
    settle();
    DayCell* thirteenth = nullptr;
    for (auto* cell : shown<DayCell>())
        if (cell->day().day == CalendarDate::parse("2025-03-13"))
            thirteenth = cell;
    ASSERT_TRUE(thirteenth);
    QTest::mouseDClick(thirteenth, Qt::LeftButton, {},
                       QPoint(thirteenth->width() - 4, thirteenth->height() - 4));
    settle();
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->heading()->text(), "New event");
    // A month cell tells the day but no hour, and the draft then starts at 9:00.
    EXPECT_EQ(editor()->draft().start, paris.instant(CalendarDate::parse("2025-03-13"), 9, 0));
    editor()->cancelButton()->click();
    settle();
    EXPECT_FALSE(editorDialog());

    DayItemRow* concert = nullptr;
    for (auto* row : shown<DayItemRow>())
        if (row->titleText() == "Concert")
            concert = row;
    ASSERT_TRUE(concert);
    QTest::mouseDClick(concert, Qt::LeftButton, {}, concert->rect().center());
    settle();
    ASSERT_TRUE(editor());
    // The title shows that the row opened its own event, where a double click on the day itself
    // starts a new one.
    EXPECT_EQ(editor()->titleField()->text(), "Concert");
}

} // namespace
} // namespace norvalle
