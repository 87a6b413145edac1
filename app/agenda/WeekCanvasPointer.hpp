#pragma once

#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/items/ItemClicks.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QObject>
#include <QPointF>
#include <optional>
#include <variant>

class QMenu;

// What the pointer does on the hour canvas, as one gesture state. A press finds what lies
// under it (WeekCanvas::hitAt):
// - a thing's block takes the shared item clicks: a click chooses it, a double click opens
//   it, a pull starts its drag from the canvas;
// - a calendar event's block is chosen by a click and opened by a double click; pulled 4
//   points it is moved when the model lets it move in the grid, else the model explains
//   why when the button comes up;
// - the 6-point handle at the bottom of a movable event pulled 1 point resizes it;
// - a click on the mark of a day column's events left out shows that day in the day
//   mode, as the month grid's "more" button does; it has no double click, drag or menu;
// - the empty canvas pulled 4 points draws a new event's span, which opens the event
//   editor when the button comes up; a click clears the selection and a double click opens
//   the editor on a new event at the half hour clicked.
// The ghosts are cleared before the model is called. The context menu of a block is the
// agenda item's menu; the empty canvas's menu offers a new event at the half hour under
// the pointer (the last hover position when the menu comes from the keyboard), disabled
// where no day column lies under it.
namespace norvalle {

class AppModel;

class WeekCanvasPointer final : public QObject {
public:
    static constexpr double drawDistance = 4;
    static constexpr double resizeDistance = 1;

    WeekCanvasPointer(AppModel& model, ViewEnvironment environment, WeekCanvas& canvas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Idle {};
    // The button is down and the pointer has not yet moved far enough for a drag.
    struct Pressed {
        QPointF start;
        WeekCanvas::Hit hit;
    };
    struct Drawing {
        QPointF start;
    };
    struct Moving {
        QPointF start;
        GridBlock block;
        std::size_t column = 0;
    };
    struct Resizing {
        GridBlock block;
        std::size_t column = 0;
    };
    // An event that may not move here was dragged.
    struct Refused {
        GridBlock block;
    };
    // A thing's block, whose clicks and drag are the shared item's.
    struct Thing {
        GridBlock block;
    };
    using Gesture = std::variant<Idle, Pressed, Drawing, Moving, Resizing, Refused, Thing>;

    void press(QPointF at);
    void move(QPointF at);
    void release(QPointF at);
    void doubleClick(QPointF at);
    void showMenu(QPointF at, QPoint globalAt);
    void addNewEventItem(QMenu& menu);
    // The day and half hour a new event at the point starts at; none outside the days.
    std::optional<WeekGeometry::DayAndStart> newEventAt(QPointF at) const;
    void openNewEvent(QPointF at);
    // Shows the day of the column in the day mode.
    void openDayOf(std::size_t column);
    // The pull from a press grew past its distance: the drag it begins, or none.
    Gesture begin(const Pressed& pressed) const;
    void follow(QPointF at);
    void clearSelection();

    ItemClicks::Actions actionsFor(const GridBlock& block);
    GridGestureFrame frame() const;
    std::string ghostTitle(const GridBlock& block) const;

    AppModel& model_;
    ViewEnvironment environment_;
    WeekCanvas& canvas_;
    Gesture gesture_ = Idle{};
    // The last position of the pointer over the canvas, kept when it leaves.
    std::optional<QPointF> pointer_;
    ItemClicks clicks_;
};

} // namespace norvalle
