// The hour canvas's gesture state: clicks, menus, drags, drawing, moving and resizing.
#include "app/agenda/WeekCanvasPointer.hpp"

#include "app/agenda/WeekGeometry.hpp"
#include "app/items/AgendaItemMenu.hpp"
#include "app/items/ItemDrags.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "core/calendar/EventSlot.hpp"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

namespace norvalle {
namespace {

// The straight-line distance, so a slanted pull counts whole: 3 points right and 3 down make about
// 4.24 and pass the 4-point threshold.
double distance(QPointF from, QPointF to) {
    const QPointF moved = to - from;
    return std::hypot(moved.x(), moved.y());
}

std::optional<AgendaEvent> sourceOf(const GridBlock& block) {
    return block.source ? std::optional<AgendaEvent>(*block.source) : std::nullopt;
}

// The appointment is tested before the source, because a booked block may carry both: it gets the
// booking's menu with its event alongside. A block that is neither appointment nor completion and
// has no source gives none, and showMenu then has nothing to show.
std::optional<AgendaItemMenuFor> menuFor(const GridBlock& block) {
    if (const GridBlock::Appointment* appointment = block.appointment())
        return AgendaItemMenuFor{
            {Selection::Booking{appointment->trackerId}}, block.title, sourceOf(block)};
    if (const DoneSlot* done = block.done())
        return AgendaItemMenuFor{{Selection::Done{done->occurrenceId}}, done->title, std::nullopt};
    if (block.source)
        return AgendaItemMenuFor{
            {Selection::EventItem{*block.source}}, std::nullopt, sourceOf(block)};
    return std::nullopt;
}

} // namespace

// The canvas is the QObject parent, so it deletes this object with itself. Mouse tracking is
// needed for moves without a pressed button to arrive: the resize cursor and the remembered hover
// position depend on them.
WeekCanvasPointer::WeekCanvasPointer(AppModel& model, ViewEnvironment environment,
                                     WeekCanvas& canvas)
    : QObject(&canvas), model_(model), environment_(std::move(environment)), canvas_(canvas) {
    canvas_.setMouseTracking(true);
    canvas_.installEventFilter(this);
}

bool WeekCanvasPointer::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = canvas_.canvasPoint(mouse->position());
        // Moves are handled before the button test below, because a move event carries no button
        // of its own in button(); the held ones are in buttons().
        if (event->type() == QEvent::MouseMove) {
            pointer_ = at;
            if (mouse->buttons() & Qt::LeftButton)
                move(at);
            else
                canvas_.setCursor(canvas_.hitAt(at).part == WeekCanvas::Hit::Part::handle
                                      ? Qt::SizeVerCursor
                                      : Qt::ArrowCursor);
            return true;
        }
        // Other buttons pass on to the canvas unfiltered and leave the gesture as it is.
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            press(at);
        else if (event->type() == QEvent::MouseButtonRelease)
            release(at);
        else
            doubleClick(at);
        return true;
    }
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu asked for by the keyboard has no pointer position of its own, so the last hover
        // position stays in pointer_ for the new event item.
        if (menu->reason() == QContextMenuEvent::Mouse)
            pointer_ = canvas_.canvasPoint(menu->pos());
        showMenu(canvas_.canvasPoint(menu->pos()), menu->globalPos());
        return true;
    }
    default:
        return false;
    }
}

void WeekCanvasPointer::press(QPointF at) {
    WeekCanvas::Hit hit = canvas_.hitAt(at);
    // Reset first, so that the offset of a block pressed earlier does not carry over to a press on
    // anything else.
    canvas_.setPressGrab(0);
    if (hit.part == WeekCanvas::Hit::Part::thing) {
        // Held where the block stands as drawn: a booked block shows its event's time.
        canvas_.setPressGrab(
            EventSlot::grabOffset(hit.block->start.minutes, model_.slotRules().durationMinutes,
                                  WeekGeometry::minuteAt(canvas_.content().hours, at.y())));
        clicks_.press(canvas_.widgetPoint(at).toPoint());
        // The block is copied into the gesture, so a new layout while the button is down does not
        // take it away.
        gesture_ = Thing{*hit.block};
        return;
    }
    gesture_ = Pressed{at, std::move(hit)};
}

void WeekCanvasPointer::move(QPointF at) {
    if (Thing* thing = std::get_if<Thing>(&gesture_)) {
        // A copy, because the drag that the clicks may start from here can lead back into this
        // object and replace gesture_, which `thing` points into.
        const GridBlock block = thing->block;
        clicks_.move(canvas_.widgetPoint(at).toPoint(), actionsFor(block));
        return;
    }
    if (const Pressed* pressed = std::get_if<Pressed>(&gesture_)) {
        const bool onHandle = pressed->hit.part == WeekCanvas::Hit::Part::handle;
        // The comparison is strict, so a pull of exactly 4 points, or 1 on the handle, already
        // begins the drag. Until then the gesture stays Pressed, and release takes it for a click.
        if (distance(pressed->start, at) < (onHandle ? resizeDistance : drawDistance))
            return;
        // begin builds its result before the assignment replaces the Pressed state it reads from.
        gesture_ = begin(*pressed);
    }
    // Runs in the same move that began the drag, so the ghost shows at once; an idle or refused
    // gesture draws none.
    follow(at);
}

WeekCanvasPointer::Gesture WeekCanvasPointer::begin(const Pressed& pressed) const {
    switch (pressed.hit.part) {
    case WeekCanvas::Hit::Part::canvas:
        return Drawing{pressed.start};
    case WeekCanvas::Hit::Part::handle:
        return Resizing{*pressed.hit.block, pressed.hit.column};
    case WeekCanvas::Hit::Part::event:
        // Moving and Refused both read the block's source event later, so a block without one must
        // not become either.
        if (!pressed.hit.block->source)
            return Idle{};
        if (model_.canMoveInGrid(*pressed.hit.block->source))
            return Moving{pressed.start, *pressed.hit.block, pressed.hit.column};
        return Refused{*pressed.hit.block};
    case WeekCanvas::Hit::Part::thing:
    case WeekCanvas::Hit::Part::hiddenEvents:
        // A pull that starts on a mark ends up idle, so letting go after it no longer opens the
        // day. A thing's block does not come this way, since press gives it its own gesture.
        break;
    }
    return Idle{};
}

// Each ghost is worked out from the press and the current point, not from the ghost before it, so
// rounding to the grid does not add up over many moves.
void WeekCanvasPointer::follow(QPointF at) {
    const GridGestureFrame gridFrame = frame();
    if (const Drawing* drawing = std::get_if<Drawing>(&gesture_)) {
        canvas_.setDrawn(drawnSlot(gridFrame, drawing->start, at));
    } else if (const Moving* moving = std::get_if<Moving>(&gesture_)) {
        canvas_.setMoving(movedEvent(gridFrame, *moving->block.source, ghostTitle(moving->block),
                                     moving->column, moving->start, at));
    } else if (const Resizing* resizing = std::get_if<Resizing>(&gesture_)) {
        canvas_.setMoving(resizedEvent(gridFrame, *resizing->block.source,
                                       ghostTitle(resizing->block), resizing->column, at));
    }
}

void WeekCanvasPointer::release(QPointF at) {
    // The state is idle before the model is called, so a call that leads back into this object
    // finds no gesture under way, while `ended` keeps the block alive until the end.
    Gesture ended = std::exchange(gesture_, Idle{});
    // The ghosts go first, whatever the model then does.
    canvas_.setDrawn(std::nullopt);
    canvas_.setMoving(std::nullopt);
    const GridGestureFrame gridFrame = frame();
    const std::vector<CalendarDate>& days = canvas_.content().days;
    if (const Thing* thing = std::get_if<Thing>(&ended)) {
        clicks_.release(actionsFor(thing->block));
    } else if (const Pressed* pressed = std::get_if<Pressed>(&ended)) {
        // Still Pressed means that the pull never reached its distance, so this was a click. A
        // click on the resize handle chooses the event like one on the rest of its block.
        if (pressed->hit.part == WeekCanvas::Hit::Part::canvas)
            clearSelection();
        else if (pressed->hit.part == WeekCanvas::Hit::Part::hiddenEvents)
            openDayOf(pressed->hit.column);
        else if (const auto choose = actionsFor(*pressed->hit.block).choose)
            choose();
    } else if (const Drawing* drawing = std::get_if<Drawing>(&ended)) {
        // The slot is computed again from the release point, not read from the ghost. Minutes 540
        // to 630 open the editor with a length of 90 minutes; without a slot nothing opens.
        if (const std::optional<DrawnSlot> slot = drawnSlot(gridFrame, drawing->start, at))
            model_.session().setEventSheet(EventSheet{
                EventSheet::New{days[slot->column], WallTime{slot->from}, slot->to - slot->from}});
    } else if (const Moving* moving = std::get_if<Moving>(&ended)) {
        // The title is left empty, since only the column and the times are used here.
        const MovingEvent moved =
            movedEvent(gridFrame, *moving->block.source, {}, moving->column, moving->start, at);
        // The shown days can change during a drag, so the column is checked before it picks a
        // date; one past the last day moves nothing.
        if (moved.column < days.size())
            model_.moveEvent(*moving->block.source, days[moved.column], moved.from, moved.to);
    } else if (const Resizing* resizing = std::get_if<Resizing>(&ended)) {
        const MovingEvent resized =
            resizedEvent(gridFrame, *resizing->block.source, {}, resizing->column, at);
        if (resized.column < days.size())
            model_.moveEvent(*resizing->block.source, days[resized.column], resized.from,
                             resized.to);
    } else if (const Refused* refused = std::get_if<Refused>(&ended)) {
        // The reason is given once, when the button comes up, rather than during the pull.
        model_.explainImmovableEvent(*refused->block.source);
    }
}

void WeekCanvasPointer::doubleClick(QPointF at) {
    // Qt sends press, release, double click and release. The first click has therefore already
    // acted, and the idle state keeps the last release from acting again.
    gesture_ = Idle{};
    const WeekCanvas::Hit hit = canvas_.hitAt(at);
    // A mark has no block, so without this return it would fall through to opening a new event.
    if (hit.part == WeekCanvas::Hit::Part::hiddenEvents)
        return;
    if (hit.block) {
        clicks_.doubleClick(actionsFor(*hit.block));
        return;
    }
    openNewEvent(at);
}

// The point is matched against the days, hours and column width shown now, with the model's usual
// event length. The double click and the menu item both use this, so they agree on the slot.
std::optional<WeekGeometry::DayAndStart> WeekCanvasPointer::newEventAt(QPointF at) const {
    const WeekCanvas::Content& content = canvas_.content();
    return WeekGeometry::dayAndStart(at.x(), at.y(), canvas_.columnWidth(), content.days,
                                     content.hours, model_.slotRules().durationMinutes);
}

void WeekCanvasPointer::openNewEvent(QPointF at) {
    if (const auto start = newEventAt(at))
        model_.session().setEventSheet(EventSheet{
            EventSheet::New{start->day, start->start, model_.slotRules().durationMinutes}});
}

void WeekCanvasPointer::showMenu(QPointF at, QPoint globalAt) {
    const WeekCanvas::Hit hit = canvas_.hitAt(at);
    if (hit.part == WeekCanvas::Hit::Part::hiddenEvents)
        return;
    auto* menu = new QMenu(&canvas_);
    // popup returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (hit.block) {
        if (const std::optional<AgendaItemMenuFor> item = menuFor(*hit.block))
            addAgendaItemMenu(*menu, model_, environment_, *item);
    } else {
        addNewEventItem(*menu);
    }
    // A menu that is never shown never closes, so an empty one must be deleted by hand.
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(globalAt);
}

void WeekCanvasPointer::addNewEventItem(QMenu& menu) {
    QAction* item = menu.addAction(environment_.text("menu.newEvent"));
    // The slot under the pointer when the menu opened: the gutter has none.
    const std::optional<QPointF> at = pointer_;
    // Without a remembered position, or with one outside the day columns, the item shows but
    // cannot be chosen.
    item->setEnabled(at && newEventAt(*at));
    // The point is captured by value, so moving the pointer to the item does not shift the slot.
    // With `this` as context, the connection ends with this object.
    QObject::connect(item, &QAction::triggered, this, [this, at] {
        if (at)
            openNewEvent(*at);
    });
}

void WeekCanvasPointer::openDayOf(std::size_t column) {
    const std::vector<CalendarDate>& days = canvas_.content().days;
    if (column < days.size())
        model_.openDay(days[column]);
}

// Choosing a thing sets both the selection and the chosen tracker, so both are cleared.
void WeekCanvasPointer::clearSelection() {
    model_.session().setSelection(std::nullopt);
    model_.session().setChosenTrackerId(std::nullopt);
}

// The actions are built anew for each use. They capture ids and copies rather than the block, so
// they hold after the gesture or the content has changed; the session is held by reference and
// must outlive them. An appointment is tested before a plain event, because it may have a source
// event too.
ItemClicks::Actions WeekCanvasPointer::actionsFor(const GridBlock& block) {
    AppModel& model = model_;
    AppSession& session = model.session();
    if (const GridBlock::Appointment* appointment = block.appointment()) {
        const std::string id = appointment->trackerId;
        const std::optional<AgendaEvent> source = sourceOf(block);
        // The click and double click are given here and the other two actions left empty; WeekDrag
        // returns the full set for the canvas as drag source. The double click opens the event's
        // editor when the booking has an event, else the tracker.
        return WeekDrag(model, environment_, id, false)
            .actions(&canvas_,
                     {[&session, id] {
                          session.setSelection(Selection{Selection::Booking{id}});
                          session.setChosenTrackerId(id);
                      },
                      [&session, id, source] {
                          if (source)
                              session.setEventSheet(EventSheet{EventSheet::Edit{*source}});
                          else
                              session.setSelectedTrackerId(id);
                      },
                      {},
                      {}});
    }
    if (const DoneSlot* done = block.done()) {
        const DoneSlot slot = *done;
        QWidget* source = &canvas_;
        // In order: choose, open, pull. The pull owns its own DoneDrag, and the lambda is mutable
        // because pulling may change it.
        return {
            [&session, slot] {
                session.setSelection(Selection{Selection::Done{slot.occurrenceId}});
                session.setChosenTrackerId(slot.trackerId);
            },
            [&session, slot] { session.setSelectedTrackerId(slot.trackerId); },
            [drag = DoneDrag(model, environment_, slot), source]() mutable { drag.pull(source); },
            {}};
    }
    // Without an event there is nothing to choose or open, so the actions stay empty; release
    // tests for this before it calls choose.
    if (!block.source)
        return {};
    const AgendaEvent event = *block.source;
    // The pull is empty because calendar events are moved by this class's own Moving gesture, not
    // by an item drag.
    return {[&session, event] { session.setSelection(Selection{Selection::EventItem{event}}); },
            [&session, event] { session.setEventSheet(EventSheet{EventSheet::Edit{event}}); },
            {},
            {}};
}

// Read anew for each move and release, so a canvas resized during a drag is measured with its
// current column width. Times snap by the step here, while a new event's length comes from
// durationMinutes.
GridGestureFrame WeekCanvasPointer::frame() const {
    const WeekCanvas::Content& content = canvas_.content();
    return {content.hours, content.days.size(), canvas_.columnWidth(),
            model_.slotRules().stepMinutes};
}

std::string WeekCanvasPointer::ghostTitle(const GridBlock& block) const {
    // The ghost obeys the same masking as the rest of the model's titles: while they are masked,
    // it shows the general busy word instead of the event's name.
    if (model_.titlesMasked())
        return environment_.text("agenda.busy").toStdString();
    return block.source ? block.source->title : block.title;
}

} // namespace norvalle
