/*
 * Follows a drag over the week from the pointer to the model. First the bare calculation of a
 * drop's slot is checked, then a canvas with its delegate receives real Qt drag events, and
 * finally the whole-day targets share one lit day. The session's dragged id says what is being
 * dragged, so tests set it before expecting a drag to be taken. A finished drop shows as the
 * session's pending place, which may arrive later and is therefore waited for.
 */
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekDropDelegate.hpp"
#include "app/agenda/WeekDropSlot.hpp"
#include "app/agenda/WholeDayDropDelegate.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <QApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(WeekDropSlot, TheSlotKeepsTheGrabAndLetsADefaultLengthEndByTheLastHour) {
    // Hours 8 to 20, seven columns of 100 pixels and steps of 15 minutes.
    const GridGestureFrame week{{8, 20}, 7, 100, 15};
    std::vector<CalendarDate> days;
    for (int offset = 0; offset < 7; ++offset)
        days.push_back(CalendarDate::parse("2025-03-10").addingDays(offset));
    const struct {
        const char* label;
        GridGestureFrame frame;
        QPointF at;
        double grab;
        std::optional<std::int64_t> start;
    } cases[] = {
        {"from the pile at y 100", week, {60, 100}, 0, 600},
        {"a 10:00 block grabbed 20 minutes low", week, {60, 100}, 20, 585},
        {"a 14:30 block pressed at 14:50 stays", week, {60, (14 * 60 + 50 - 480) * 0.8}, 20, 870},
        {"the latest start of an hour", week, {60, 575}, 0, 1140},
        {"the gutter", week, {45, 100}, 0, std::nullopt},
        {"right of the last column", week, {746, 100}, 0, std::nullopt},
        {"columns without width", {{8, 20}, 7, 0, 15}, {60, 100}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<DropSlot> slot = slotForDrop(c.frame, days, c.at, c.grab, 60);
        // A refused point gives no slot, which compares equal to the missing start of its case.
        EXPECT_EQ(slot ? std::optional(slot->time.minutes) : std::nullopt, c.start) << c.label;
    }
}

// An hour canvas of 10 to 16 March 2025 with columns 100 wide and its drop target; it is
// 10:26 on Friday the 14th, and the task "t-ficus" is listed.
class WeekDropTest : public AgendaFixture {
protected:
    ViewEnvironment env;
    std::unique_ptr<WeekCanvas> canvas;
    WeekDropDelegate* drops = nullptr;
    QMimeData ficus;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
        store(task("t-ficus"));
        canvas = std::make_unique<WeekCanvas>(env, drawing);
        canvas->resize(746, 600);
        // The hours are left at their default, and yOf() counts on them beginning at 8:00.
        WeekCanvas::Content content;
        for (int offset = 0; offset < 7; ++offset)
            content.days.push_back(day("2025-03-10").addingDays(offset));
        content.today = day("2025-03-14");
        canvas->setContent(std::move(content));
        drops = new WeekDropDelegate(*model, *canvas);
        // The drag carries the tracker's id as plain text.
        ficus.setText("t-ficus");
    }

    // Sends a drag event at a canvas point; whether the canvas took it.
    bool drag(QEvent::Type type, QPointF at, const QMimeData& data) {
        const QPointF local = canvas->widgetPoint(at);
        // The same event class serves entering and moving, told apart by the type. Qt hands a move
        // to the widget that accepted the enter, so tests send the enter first.
        QDragMoveEvent event(local.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier,
                             type);
        QApplication::sendEvent(canvas.get(), &event);
        return event.isAccepted();
    }

    // The y of a minute of the day.
    static double yOf(std::int64_t minute) { return static_cast<double>(minute - 480) * 0.8; }
};

// At x 460 the column is (460 - 46) / 100, rounded down to 4, which is Friday, today. With the
// clock at 10:26, a drop at 10:00 lies in the past and counts as completing, while 16:00 keeps the
// kind the model gives.
TEST_F(WeekDropTest, ADragOverTheColumnsShowsTheSlotAndTheKindItResolvesToAgainstNow) {
    model->session().setDraggingTrackerId("t-ficus");
    EXPECT_TRUE(drag(QEvent::DragEnter, {460, yOf(600)}, ficus));
    ASSERT_TRUE(canvas->dropTarget());
    EXPECT_EQ(canvas->dropTarget()->slot, (DropSlot{4, day("2025-03-14"), WallTime{600}}));
    EXPECT_EQ(canvas->dropTarget()->kind, WeekDrop::complete) << "earlier today";
    EXPECT_EQ(canvas->dropTarget()->point, QPointF(460, yOf(600)));

    EXPECT_TRUE(drag(QEvent::DragMove, {460, yOf(960)}, ficus));
    const std::optional<WeekDrop> own = model->draggedWeekDrop();
    ASSERT_TRUE(own);
    EXPECT_EQ(canvas->dropTarget()->kind, *own) << "later today keeps its own kind";

    EXPECT_FALSE(drag(QEvent::DragMove, {20, yOf(960)}, ficus)) << "the gutter";
    EXPECT_FALSE(canvas->dropTarget());
    // Sets a target again after the gutter cleared it, so that the leave event has something to
    // remove.
    drag(QEvent::DragMove, {460, yOf(960)}, ficus);
    QDragLeaveEvent leave;
    QApplication::sendEvent(canvas.get(), &leave);
    EXPECT_FALSE(canvas->dropTarget());
}

TEST_F(WeekDropTest, DragsFromElsewhereWithoutTextOrWithoutAKindAreRefused) {
    QMimeData empty;
    EXPECT_FALSE(drag(QEvent::DragEnter, {460, 100}, ficus)) << "no dragged thing";
    model->session().setDraggingTrackerId("t-ficus");
    EXPECT_FALSE(drag(QEvent::DragEnter, {460, 100}, empty)) << "no text";
    model->session().setDraggingTrackerId("t-gone");
    // The text still names a listed task, but the session's id does not, and the kind is resolved
    // from the session.
    drag(QEvent::DragEnter, {460, 100}, ficus);
    EXPECT_FALSE(drag(QEvent::DragMove, {460, 100}, ficus)) << "a thing without a drop kind";
    EXPECT_FALSE(canvas->dropTarget());
}

TEST_F(WeekDropTest, ADropHandsTheThingDayAndTimeToTheModelAfterClearingTheTarget) {
    model->session().setDraggingTrackerId("t-ficus");
    drag(QEvent::DragEnter, {560, yOf(900)}, ficus);
    // The second argument tells whether the drag began in this application. Even a refused drop
    // clears the target shown on the canvas.
    EXPECT_FALSE(drops->perform(&ficus, false, {560, yOf(900)})) << "from another application";
    EXPECT_FALSE(canvas->dropTarget());
    EXPECT_FALSE(drops->perform(&ficus, true, {20, yOf(900)})) << "the gutter";

    // The two refusals left the dragged id in place, so this drop works without setting it again;
    // success then clears it. At x 560 the column is 5, Saturday the 15th, and minute 900 is
    // 15:00.
    EXPECT_TRUE(drops->perform(&ficus, true, {560, yOf(900)}));
    EXPECT_FALSE(model->session().draggingTrackerId());
    testing::waitUntil([&] { return model->session().pendingPlace().has_value(); });
    ASSERT_TRUE(model->session().pendingPlace());
    EXPECT_EQ(model->session().pendingPlace()->day, day("2025-03-15"));
    EXPECT_EQ(model->session().pendingPlace()->time, WallTime{900});
}

TEST_F(WeekDropTest, LeavingADayAfterEnteringTheNextLeavesTheNextLit) {
    std::optional<CalendarDate> lit;
    // Both days read and write the same variable through these two functions, as there is one lit
    // day for all.
    const WholeDayDropDelegate::Target target{[&] { return lit; },
                                              [&](std::optional<CalendarDate> day) { lit = day; }};
    WholeDayDropDelegate monday(*model, day("2025-03-17"), target);
    WholeDayDropDelegate tuesday(*model, day("2025-03-18"), target);
    EXPECT_FALSE(monday.updated()) << "nothing dragged";
    EXPECT_FALSE(monday.validate(&ficus));

    model->session().setDraggingTrackerId("t-ficus");
    EXPECT_TRUE(monday.validate(&ficus));
    EXPECT_TRUE(monday.updated());
    EXPECT_TRUE(tuesday.updated());
    // Qt may report entering the next day before leaving the last. A day therefore puts out the
    // light only while it is its own.
    monday.exited();
    EXPECT_EQ(lit, day("2025-03-18"));
    tuesday.exited();
    EXPECT_FALSE(lit);

    // Lights the day again, so that the check after the drop shows that perform() clears it.
    tuesday.updated();
    EXPECT_TRUE(tuesday.perform(&ficus, true));
    EXPECT_FALSE(lit);
    testing::waitUntil([&] { return model->session().pendingPlace().has_value(); });
    ASSERT_TRUE(model->session().pendingPlace());
    EXPECT_EQ(model->session().pendingPlace()->time, std::nullopt) << "a whole day";
}

} // namespace
} // namespace norvalle
