// The week grid: header, scroll area and hour canvas.
#include "app/agenda/WeekGrid.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/BlockStatus.hpp"
#include "app/agenda/DropConfirmations.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/PeriodLoadingMark.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekCanvasPointer.hpp"
#include "app/agenda/WeekDropDelegate.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/agenda/WholeDayDropDelegate.hpp"
#include "app/agenda/WholeDayEntries.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/gui/BandedFill.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "core/agenda/LaneLayout.hpp"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace norvalle {
namespace {

// Stacks the day header, two lanes and a scrolling hour canvas on a painted card and divides the
// height among them. setInput is the main path: it stores the input, fills the header and the
// canvas, then refreshes the lanes and the drop that waits for an answer. The floating lane is
// measured first and the whole-day lane gets room from what remains; fitFloatingLane repeats this
// on a resize, a look change or a fold. Waiting drops live in the session, whose signals lead back
// to showPending.
constexpr double gridCardCornerRadius = 14;

std::string spokenLabelOf(const AppModel& model, const LocaleTexts& texts, const GridBlock& block) {
    if (block.appointment())
        return appointmentSpokenLabel(model, texts, block);
    // A completion without a start time is spoken with its day alone. What is neither an
    // appointment nor a completion falls through to the event label.
    if (const DoneSlot* done = block.done())
        return doneOnToastText(texts, done->title, done->day,
                               done->start
                                   ? std::optional(texts.dates().timeText(done->start->text()))
                                   : std::nullopt);
    return eventSpokenLabel(texts, block);
}

} // namespace

WeekGrid::WeekGrid(AppModel& model, const ViewEnvironment& environment, const BlockDrawing& drawing,
                   QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    header_ = new WeekHeader(environment_, this);
    headerStrip_ = new QWidget(this);
    headerStrip_->setFixedHeight(10);
    divider_ = new QFrame(this);
    divider_->setFrameShape(QFrame::HLine);
    divider_->setFrameShadow(QFrame::Plain);

    // Created without a parent: setWidget below hands the canvas to the scroll area, which then
    // owns it.
    canvas_ = new WeekCanvas(environment_, drawing);
    canvas_->setObjectName("weekCanvas");
    new WeekCanvasPointer(model_, environment_, *canvas_);
    // The delegate makes itself a child of the canvas, so no pointer to it is kept here.
    new WeekDropDelegate(model_, *canvas_);
    new DropConfirmations(*this, model_, environment_);
    // The same duration that the drop delegate passes to slotForDrop when it places a start.
    canvas_->setDropMinutes(model_.slotRules().durationMinutes);
    AppSession& session = model_.session();
    // A folded floating lane leaves the whole-day lane more room, an unfolded one less.
    connect(&model_, &AppModel::isFloatingLaneFoldedChanged, this, &WeekGrid::fitFloatingLane);
    // The four kinds of waiting drop share one handler, because showPending rereads all of them
    // and picks the one to show.
    for (const auto changed :
         {&AppSession::pendingPlaceChanged, &AppSession::pendingMoveChanged,
          &AppSession::pendingCompletionChanged, &AppSession::pendingReplanChanged})
        connect(&session, changed, this, &WeekGrid::showPending);
    // The header's filter and the whole-day lane get the same pair of callbacks. The target day is
    // thus stored once, in the header, and a drag over either one marks both.
    const WholeDayDropDelegate::Target wholeDayTarget{
        [this] { return header_->targetDay(); },
        [this](std::optional<CalendarDate> day) { setWholeDayTarget(day); }};
    new WholeDayDropFilter(
        model_, *header_, [this](QPointF at) { return header_->dayAt(at.x()); }, wholeDayTarget);
    floatingLane_ = new FloatingLane(model_, environment_, this);
    floatingLane_->hide();
    wholeDayLane_ = new WholeDayLane(model_, environment_, drawing, wholeDayTarget, this);
    wholeDayLane_->hide();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("weekScroll");
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(true);
    // The card's paper shows through the scroll area and its content.
    canvas_->setAutoFillBackground(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setMinimumHeight(hoursFloorHeight());
    loadingMark_ = new PeriodLoadingMark(environment_, *scroll_->viewport());
    // The scroll bar takes its width from the canvas but not from the header or the lanes. They
    // reserve the same width on the right, or their day columns would no longer stand over those
    // of the canvas. The bar is always on, so the reserve does not depend on the content's height.
    const int scrollBarWidth = scroll_->verticalScrollBar()->sizeHint().width();
    header_->setTrailingReserve(scrollBarWidth);
    floatingLane_->setContentsMargins(0, 0, scrollBarWidth, 0);
    wholeDayLane_->setContentsMargins(0, 0, scrollBarWidth, 0);

    auto* column = new QVBoxLayout(this);
    // One point on each side keeps the children off the border that paintEvent draws.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(headerStrip_);
    column->addWidget(floatingLane_);
    column->addWidget(wholeDayLane_);
    column->addWidget(divider_);
    // The stretch of 1 gives the spare height to the hours, not to the header or the lanes.
    column->addWidget(scroll_, 1);
    // Registered after the layout is built, since fitFloatingLane reaches lanesRoom, which
    // dereferences layout(). A look change can alter the text scale and with it the row height, so
    // the lanes are fitted again.
    followLook(*this, environment_, [this] {
        QPalette dividerPalette = divider_->palette();
        dividerPalette.setColor(QPalette::WindowText, separatorInk());
        divider_->setPalette(dividerPalette);
        fitFloatingLane();
        update();
    });
}

void WeekGrid::setInput(Input input) {
    // Stored first, because showLanes, showPending and the height calculations read input_ and not
    // the argument.
    input_ = std::move(input);
    header_->setVisible(input_.showsDayNames);
    headerStrip_->setVisible(!input_.showsDayNames);
    header_->setDays(input_.days, input_.today);
    WeekCanvas::Content content;
    content.days = input_.days;
    content.today = input_.today;
    content.hours = input_.hours;
    for (const CalendarDate day : input_.days) {
        // Without a block source a day still gets an empty column, so blocks and leftOutEvents
        // keep one element per day, in the order of content.days.
        ColumnBlocks column = input_.blocks ? input_.blocks(day) : ColumnBlocks{};
        content.blocks.push_back(std::move(column.blocks));
        content.leftOutEvents.push_back(std::move(column.leftOutEvents));
    }
    content.notes = [this](const GridBlock& block) { return notesOf(block); };
    content.movable = [this](const GridBlock& block) {
        // A block without a source is not movable; the test also guards the dereference.
        return block.source && model_.canMoveInGrid(*block.source);
    };
    // The scroll position is the scroll area's own: new content keeps it.
    canvas_->setContent(std::move(content));
    loadingMark_->setLoading(input_.loading);
    showLanes();
    showPending();
}

void WeekGrid::setCompact(bool compact) {
    header_->setCompact(compact);
}

void WeekGrid::setLanesAtLeast(bool atLeast) {
    if (atLeast == lanesAtLeast_)
        return;
    lanesAtLeast_ = atLeast;
    fitFloatingLane();
}

BlockNotes WeekGrid::notesOf(const GridBlock& block) const {
    const LocaleTexts& texts = *environment_.texts;
    BlockNotes notes;
    // The cases exclude each other. An event that is not cancelled keeps the default status and
    // gets a spoken label alone.
    if (const GridBlock::Appointment* appointment = block.appointment())
        notes.status = appointmentStatusWords(model_, texts, appointment->trackerId);
    else if (const DoneSlot* done = block.done())
        notes.status = completionStatusWords(model_, texts, *done);
    else if (showsCancelledEvent(block.source.get()))
        notes.status = StatusWords{false, texts.phrases().text("event.cancelled")};
    notes.spokenLabel = spokenLabelOf(model_, texts, block);
    return notes;
}

void WeekGrid::showLanes() {
    floatingLane_->setVisible(!input_.bands.empty());
    if (!input_.bands.empty()) {
        const auto [rows, rowHeight] = floatingLaneRows();
        floatingLane_->setInput(
            {input_.bands, static_cast<std::int64_t>(input_.days.size()), rows, rowHeight});
    }
    std::vector<WholeDayEntry> entries = wholeDayEntries(model_, input_.days);
    wholeDayLane_->setVisible(!entries.empty());
    wholeDayLane_->setInput({std::move(entries), input_.days, input_.today, input_.wholeDayRows});
    // The rows above were counted with the whole-day lane as visible as the previous input left
    // it. Now that both lanes are settled, this second pass corrects the count.
    fitFloatingLane();
}

std::pair<std::int64_t, double> WeekGrid::floatingLaneRows(int height) const {
    const SlotRules::FloatingLane& rules = model_.slotRules().floatingLane;
    const double rowHeight = environment_.type().scaled(rules.rowHeight);
    std::int64_t rows =
        lanesAtLeast_ ? 1 : Engine::floatingLaneRows(height, rules.heightShare, rowHeight);
    // Where the rows would take the room of the hours kept in sight, or of the whole-day
    // lane at its least, the lane shows fewer, down to the one that holds its "+N" alone.
    const int wholeDayLeast =
        wholeDayLane_->isVisibleTo(this) ? wholeDayLane_->heightWithin(0, 0) : 0;
    // What remains for the floating lane once a visible whole-day lane has its least height.
    const int room = lanesRoom(height) - wholeDayLeast;
    // If three rows needed 70 points and two needed 46, a room of 50 would leave two. The loop
    // stops at one row even when that does not fit, so a negative room is harmless to it.
    while (rows > 1 && floatingLane_->heightWithRows(rows) > room)
        --rows;
    return {rows, rowHeight};
}

// Three hours at 48 points are 144, plus the space above. Rounding up keeps a fraction of a point
// from cutting the last hour.
int WeekGrid::hoursLeastHeight() {
    return static_cast<int>(
        std::ceil(WeekCanvas::spaceAbove + leastHoursInSight * WeekGeometry::hourHeight));
}

int WeekGrid::hoursFloorHeight() {
    return static_cast<int>(
        std::ceil(WeekCanvas::spaceAbove + floorHoursInSight * WeekGeometry::hourHeight));
}

int WeekGrid::lanesRoom(int height) const {
    const QMargins margins = layout()->contentsMargins();
    const QWidget* top = input_.showsDayNames ? static_cast<QWidget*>(header_) : headerStrip_;
    // The result is negative when the grid is too short for its fixed parts. The header counts in
    // its present form here, whereas leastHeight asks for the form it is given.
    return height - margins.top() - margins.bottom() - top->sizeHint().height() -
           divider_->sizeHint().height() - hoursLeastHeight();
}

double WeekGrid::wholeDayRoom(int height, int floating) const {
    // A room of 0 asks the lane for its least form, the same value leastHeight measures with.
    if (lanesAtLeast_)
        return 0;
    // The smaller limit wins. In a grid 600 high the share is 210; if lanesRoom gives 300 and the
    // floating lane takes 120, the lane gets 180.
    return std::min(wholeDayShare * height, static_cast<double>(lanesRoom(height) - floating));
}

int WeekGrid::lanesHeightAt(int height, std::int64_t wholeDayRows) const {
    // isVisibleTo asks whether the lane would show along with the grid, so the sum is also right
    // while the grid itself is hidden. The order follows fitFloatingLane, floating lane first, but
    // for a supposed height and without changing the lanes.
    const int floating = floatingLane_->isVisibleTo(this)
                             ? floatingLane_->heightWithRows(floatingLaneRows(height).first)
                             : 0;
    const int wholeDay =
        wholeDayLane_->isVisibleTo(this)
            ? wholeDayLane_->heightWithin(wholeDayRows, wholeDayRoom(height, floating))
            : 0;
    return floating + wholeDay;
}

// Uses neither the current height nor the current header form, so a caller can compare both forms
// before switching to one.
int WeekGrid::leastHeight(bool compact) const {
    const QMargins margins = layout()->contentsMargins();
    const int top = input_.showsDayNames ? header_->heightIn(compact) : headerStrip_->height();
    const int floating = floatingLane_->isVisibleTo(this) ? floatingLane_->heightWithRows(1) : 0;
    const int wholeDay = wholeDayLane_->isVisibleTo(this) ? wholeDayLane_->heightWithin(0, 0) : 0;
    return margins.top() + top + floating + wholeDay + divider_->sizeHint().height() +
           hoursLeastHeight() + margins.bottom();
}

int WeekGrid::floorHeight(bool compact) const {
    // Replaces the three hours in the sum by one, which makes it 96 points less than leastHeight.
    return leastHeight(compact) - hoursLeastHeight() + hoursFloorHeight();
}

void WeekGrid::setWholeDayTarget(std::optional<CalendarDate> day) {
    header_->setTargetDay(day);
    // The lane reads the target day from the header through its callback and holds no copy here,
    // so it has to be told to repaint.
    wholeDayLane_->update();
}

void WeekGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitFloatingLane();
}

void WeekGrid::fitFloatingLane() {
    // The floating lane gives way first, then the whole-day lane: both leave the hours
    // most of the grid, as a short window has little, and the hours kept in sight.
    const auto [rows, rowHeight] = floatingLaneRows();
    if (!input_.bands.empty())
        floatingLane_->setRows(rows, rowHeight);
    // Without bands the hidden floating lane counts as 0 and the whole-day lane is measured as if
    // it stood alone.
    const int floating = input_.bands.empty() ? 0 : floatingLane_->heightWithRows(rows);
    wholeDayLane_->setRoom(wholeDayRoom(height(), floating));
}

void WeekGrid::showPending() {
    struct Pending {
        std::string trackerId;
        CalendarDate day;
        std::optional<WallTime> time;
        bool isDone = false;
    };
    const AppSession& session = model_.session();
    // The order of the pushes is the order of precedence: place, move, completion, replan.
    std::vector<Pending> waiting;
    if (const auto& place = session.pendingPlace())
        waiting.push_back({place->trackerId, place->day, place->time, false});
    // A move that edits a completion is drawn as done, other moves as still planned.
    if (const auto& move = session.pendingMove())
        waiting.push_back({move->trackerId, move->day, move->time,
                           move->action.kind() == Action::Kind::editCompletion});
    if (const auto& completion = session.pendingCompletion())
        waiting.push_back({completion->trackerId, completion->day, completion->time, true});
    if (const auto& replan = session.pendingReplan())
        waiting.push_back({replan->done.trackerId, replan->day, replan->time, false});
    std::optional<WeekCanvas::PendingGhost> ghost;
    std::optional<CalendarDate> litDay;
    for (const Pending& pending : waiting) {
        const std::optional<Entry> entry = model_.entry(pending.trackerId);
        // A waiting drop whose entry is gone is passed over, and the next one gets its turn.
        if (!entry)
            continue;
        const auto shown = std::find(input_.days.begin(), input_.days.end(), pending.day);
        // A drop without a time has no place among the hours, so it lights its header day. One
        // with a time becomes a ghost in the column at the day's index in input_.days, or shows
        // nothing when that day is not in the grid.
        if (!pending.time)
            litDay = pending.day;
        else if (shown != input_.days.end())
            ghost = WeekCanvas::PendingGhost{
                static_cast<std::size_t>(shown - input_.days.begin()),
                *pending.time,
                {entry->tracker().title, entry->tracker().category, pending.isDone}};
        // The first drop with an entry ends the search, even if its day is out of sight.
        break;
    }
    // Both are set on each call, so an empty value removes the ghost or the lit day of an answered
    // drop.
    canvas_->setPendingGhost(std::move(ghost));
    header_->setPendingDay(litDay);
}

void WeekGrid::setNowMinute(std::optional<std::int64_t> minute) {
    canvas_->setNowMinute(minute);
}

QColor WeekGrid::separatorInk() const {
    return secondaryInk(environment_, 0.4);
}

void WeekGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of half a point centres the one-point outline inside the widget; on the bare edge
    // half of it would be cut off.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, gridCardCornerRadius, gridCardCornerRadius);
    const QColor paper = environment_.color(ColorTokens::paper);
    const QPen outline(separatorInk(), 1);
    paintInBands(painter, QRectF(rect()), [&](const QRectF&) {
        painter.fillPath(shape, paper);
        painter.strokePath(shape, outline);
    });
}

} // namespace norvalle
