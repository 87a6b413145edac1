// The week grid's painted hour canvas.
#include "app/agenda/WeekCanvas.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/ItemHelp.hpp"
#include "app/agenda/WeekCanvasAccessible.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/items/CancelledEvent.hpp"
#include "app/presentation/gui/BandedFill.hpp"
#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/LookFollowing.hpp"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace norvalle {
namespace {

// Lays out and paints days of blocks on an hour grid, tells what lies under a point and shows the
// previews of a drag. setContent replaces the content, and layOut turns it into faces_ and marks_,
// which painting, hit testing and help read. Those lists hold for one content, width and set of
// line heights, so a change of any of these must end in layOut; ghosts and the tip have their own
// state and need just a repaint. Frames are in canvas coordinates, where y 0 is the first hour,
// spaceAbove below the widget's top.
constexpr double labelWidth = 36;
constexpr double labelLift = 7;
constexpr double marginLeft = 42;
constexpr double nowDot = 8;

} // namespace

WeekCanvas::WeekCanvas(const ViewEnvironment& environment, const BlockDrawing& drawing,
                       QWidget* parent)
    : QWidget(parent), environment_(environment), painter_(environment, drawing),
      drawing_(drawing) {
    installWeekCanvasAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    measureLines();
    followLook(*this, environment_, [this] {
        // Placement reads lines_, so the lines are measured before the blocks are placed again.
        measureLines();
        layOut();
        update();
    });
}

void WeekCanvas::setContent(Content content) {
    content_ = std::move(content);
    // Both caches are keyed by block id and hold answers from the previous content. They are
    // emptied before layOut asks again; otherwise an id that comes back would keep its old notes.
    notes_.clear();
    movable_.clear();
    // Comes after content_ is replaced, since the height follows the new hours. layOut is still
    // called outright below, because content with the same hours causes no resize event.
    setFixedHeight(static_cast<int>(std::ceil(hoursHeight() + spaceAbove + spaceBelow)));
    layOut();
    update();
}

void WeekCanvas::setNowMinute(std::optional<std::int64_t> minute) {
    if (minute == nowMinute_)
        return;
    nowMinute_ = minute;
    update();
}

double WeekCanvas::hoursHeight() const {
    return WeekGeometry::canvasHeight(content_.hours);
}

double WeekCanvas::columnWidth() const {
    return WeekGeometry::columnWidth(width(), content_.days.size());
}

QSize WeekCanvas::sizeHint() const {
    // The hint allows for seven columns of 100 pixels, whatever number of days is set.
    return {static_cast<int>(WeekGeometry::gutter) + 7 * 100,
            static_cast<int>(std::ceil(hoursHeight() + spaceAbove + spaceBelow))};
}

QSize WeekCanvas::minimumSizeHint() const {
    return {static_cast<int>(WeekGeometry::gutter), 0};
}

// Searches from the back because paintBlocks draws faces_ from the front: where two blocks
// overlap, the one drawn on top is found. The pointer leads into faces_ and is valid only until
// the next layOut.
const BlockFace* WeekCanvas::faceAt(const QPointF& point) const {
    for (auto face = faces_.rbegin(); face != faces_.rend(); ++face) {
        const BlockFrame& frame = face->frame;
        if (QRectF(frame.x, frame.y, frame.width, frame.height).contains(point))
            return &*face;
    }
    return nullptr;
}

const HiddenEventsMark* WeekCanvas::hiddenEventsMarkAt(const QPointF& point) const {
    const auto mark = std::find_if(marks_.begin(), marks_.end(), [&](const HiddenEventsMark& at) {
        return at.frame.contains(point);
    });
    return mark == marks_.end() ? nullptr : &*mark;
}

WeekCanvas::Hit WeekCanvas::hitAt(const QPointF& point) const {
    // Marks are painted over the blocks, so they are asked first.
    if (const HiddenEventsMark* mark = hiddenEventsMarkAt(point))
        return {Hit::Part::hiddenEvents, std::nullopt, mark->column};
    const BlockFace* face = faceAt(point);
    if (!face)
        return {};
    // The column is taken from the block's left edge, not from the pointer, so it is the same
    // wherever in the block the point lies.
    const std::optional<std::size_t> column =
        WeekGeometry::columnAt(face->frame.x, columnWidth(), content_.days.size());
    Hit hit{Hit::Part::thing, face->block, column.value_or(0)};
    if (face->block.isEvent()) {
        // The handle is the strip at the foot of an event: with a frame from y 100, 60 high, and a
        // handle of 6, it begins at y 154. isMovable stands last so that the question is put only
        // for a point in that strip. An event that may not be moved reports its foot as part of
        // the event.
        const bool onHandle = point.y() >= face->frame.y + face->frame.height - handleHeight &&
                              isMovable(face->block);
        hit.part = onHandle ? Hit::Part::handle : Hit::Part::event;
    }
    return hit;
}

QString WeekCanvas::helpAt(const QPointF& point) const {
    // The order matches hitAt: a mark first, then a block, then free space. An empty text makes
    // the caller hide the tooltip, as over a mark or outside the day columns; a free place in a
    // column gives the hint about double-clicking.
    if (hiddenEventsMarkAt(point))
        return {};
    if (const BlockFace* face = faceAt(point))
        return blockHelp(*face);
    if (!WeekGeometry::columnAt(point.x(), columnWidth(), content_.days.size()))
        return {};
    return environment_.text("event.doubleClickHint");
}

QString WeekCanvas::blockHelp(const BlockFace& face) const {
    const QString help = itemHelp(environment_, QString::fromStdString(face.block.title),
                                  painter_.cutsTitle(face, lines_), face.block.done());
    return face.block.isEvent()
               ? helpWithCancellation(*environment_.texts, face.block.source.get(), help)
               : help;
}

bool WeekCanvas::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The event's position is in the widget's coordinates, while the frames are in the canvas's.
    const QString text = helpAt(canvasPoint(help->pos()));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                           this);
    // Taken even when there is no text; passed on, the event could bring up a parent's tooltip.
    return true;
}

void WeekCanvas::setDrawn(std::optional<DrawnSlot> drawn) {
    if (drawn == drawn_)
        return;
    drawn_ = std::move(drawn);
    update();
}

void WeekCanvas::setMoving(std::optional<MovingEvent> moving) {
    if (moving == moving_)
        return;
    moving_ = std::move(moving);
    update();
}

void WeekCanvas::setDropTarget(std::optional<DropTarget> target) {
    if (target == dropTarget_)
        return;
    // The ghost and tip are repainted where they stood and where they now stand, instead of the
    // whole canvas at each step of a drag. The old area must be taken before the target, words and
    // placement change, since dropArea reads all three.
    const QRegion before = dropArea();
    // During a drag the last placement is handed back to chooseTipPlacement; a drag that starts
    // anew must not inherit one from the drag before.
    if (!dropTarget_)
        tipPlacement_ = {};
    dropTarget_ = std::move(target);
    if (dropTarget_) {
        // The words come before the placement, because the size of the tip's content is measured
        // from them.
        tipWords_ = dragTipWords(environment_, dropTarget_->slot, dropTarget_->kind,
                                 dropTarget_->title, dropTarget_->category);
        tipPlacement_ = chooseTipPlacement(tipPlacement_, dropTarget_->point,
                                           dragTipContentSize(environment_, tipWords_),
                                           dragPreviewSize, tipBoundsNow());
    }
    update(before | dropArea());
}

QRegion WeekCanvas::dropArea() const {
    if (!dropTarget_)
        return {};
    // Room for antialiased outlines and the tip's shadow.
    constexpr double bleed = 6;
    const double from = static_cast<double>(dropTarget_->slot.time.minutes);
    // An empty span gives the left edge, top and width; the height then comes from the length of
    // the drop, so that 90 minutes take one and a half times hourHeight.
    QRectF ghost = ghostRect(dropTarget_->slot.column, from, from);
    ghost.setHeight(static_cast<double>(dropMinutes_) / 60 * WeekGeometry::hourHeight);
    // update works in the widget's coordinates, so spaceAbove is added back to the canvas
    // rectangle.
    QRegion area(
        ghost.translated(0, spaceAbove).adjusted(-bleed, -bleed, bleed, bleed).toAlignedRect());
    if (const std::optional<QRectF> tip = tipRect())
        area |=
            tip->translated(0, spaceAbove).adjusted(-bleed, -bleed, bleed, bleed).toAlignedRect();
    return area;
}

void WeekCanvas::setPendingGhost(std::optional<PendingGhost> ghost) {
    pendingGhost_ = std::move(ghost);
    update();
}

QRectF WeekCanvas::tipBoundsNow() const {
    // In a scroll area this is the part of the canvas scrolled into view, so the bounds move with
    // the scrolling. A canvas of which nothing is visible passes on its size alone.
    const QRect shown = visibleRegion().boundingRect();
    const QSizeF size(width(), hoursHeight());
    if (shown.isEmpty())
        return tipBounds(size, std::nullopt);
    return tipBounds(size, QRectF(canvasPoint(shown.topLeft()), QSizeF(shown.size())));
}

// Both dropArea and paintTip get the rectangle here, so the area repainted and the tip drawn come
// from the same calculation. Without a drop target there is no tip, even though tipWords_ keeps
// its last words.
std::optional<QRectF> WeekCanvas::tipRect() const {
    if (!dropTarget_)
        return std::nullopt;
    const QRectF frame = tipFrame(tipPlacement_, dropTarget_->point,
                                  dragTipContentSize(environment_, tipWords_), dragPreviewSize);
    return QRectF(tipOrigin(frame, tipBoundsNow()), frame.size());
}

// Gives canvas coordinates, inset like the blocks. In a column narrower than blockWidthCut the
// width stops at 0, as a negative one would make an invalid rectangle.
QRectF WeekCanvas::ghostRect(std::size_t column, double fromMinute, double toMinute) const {
    const double columnWide = columnWidth();
    const double top = WeekGeometry::top(content_.hours, fromMinute);
    return {WeekGeometry::columnLeft(column, columnWide) + WeekGeometry::blockInset, top,
            std::max(0.0, columnWide - WeekGeometry::blockWidthCut),
            WeekGeometry::top(content_.hours, toMinute) - top};
}

void WeekCanvas::paintGhosts(QPainter& painter) const {
    const double dropLength = static_cast<double>(dropMinutes_);
    // A drop target hides the pending ghost, so at most one of the two is drawn. The drawn slot
    // and the moving event do not depend on them and go on top.
    if (dropTarget_) {
        const double from = static_cast<double>(dropTarget_->slot.time.minutes);
        QRectF rect = ghostRect(dropTarget_->slot.column, from, from + dropLength);
        // Replaces the height found from the end minute: a drop of 60 minutes is hourHeight less 2
        // pixels high.
        rect.setHeight(dropLength / 60 * WeekGeometry::hourHeight - 2);
        const bool isDone =
            dropTarget_->kind == WeekDrop::done || dropTarget_->kind == WeekDrop::complete;
        keptGhost_.paint(painter, environment_, drawing_, rect,
                         {dropTarget_->title, dropTarget_->category, isDone});
    } else if (pendingGhost_) {
        const double from = static_cast<double>(pendingGhost_->time.minutes);
        QRectF rect = ghostRect(pendingGhost_->column, from, from + dropLength);
        rect.setHeight(dropLength / 60 * WeekGeometry::hourHeight - 2);
        keptGhost_.paint(painter, environment_, drawing_, rect, pendingGhost_->thing);
    }
    if (drawn_)
        paintDrawnGhost(painter, environment_,
                        ghostRect(drawn_->column, static_cast<double>(drawn_->from),
                                  static_cast<double>(drawn_->to)),
                        *drawn_);
    if (moving_) {
        QRectF rect = ghostRect(moving_->column, static_cast<double>(moving_->from),
                                static_cast<double>(moving_->to));
        // A very short span still gets a ghost 18 pixels high; one of 0 minutes would otherwise
        // have no height at all.
        rect.setHeight(std::max(18.0, rect.height()));
        paintMovingGhost(painter, environment_, rect, *moving_);
    }
}

void WeekCanvas::paintTip(QPainter& painter) const {
    const std::optional<QRectF> rect = tipRect();
    if (!rect)
        return;
    paintDragTip(painter, environment_, rect->topLeft(), cornerOf(tipPlacement_), tipWords_);
}

// Takes the two line heights from the present fonts and carries the gap over from the old lines_,
// so measuring again leaves the gap unchanged.
void WeekCanvas::measureLines() {
    const TypeScale type = environment_.type();
    const BlockLineHeights measured{QFontMetricsF(type.font(TextStyle::caption)).height(),
                                    QFontMetricsF(type.font(TextStyle::caption2)).height(),
                                    lines_.gap};
    lines_ = measured;
}

void WeekCanvas::layOut() {
    // Pointers handed out by faceAt and hiddenEventsMarkAt end here.
    faces_.clear();
    marks_.clear();
    const double column = columnWidth();
    const LaneWidths widths{painter_.leastEventWidth(),
                            hiddenEventsMarkWidth(environment_),
                            hiddenEventsMarkLeastWidth(environment_),
                            hiddenEventsMarkKeepsItsSize(environment_),
                            hiddenEventsMarkHeight(environment_),
                            [this](const GridBlock& block, double height) {
                                return painter_.titleFoot(block, height, lines_);
                            }};
    const std::vector<CoveredMinutes> noneLeftOut;
    // The lists may differ in length: a day without a list of blocks, or a list without a day, is
    // passed over. leftOutEvents may be shorter still, and the days past its end are placed with
    // an empty list.
    for (std::size_t day = 0; day < content_.days.size() && day < content_.blocks.size(); ++day) {
        PlacedColumn placedColumn = placeBlocks(
            content_.blocks[day], WeekGeometry::columnLeft(day, column), column, content_.hours,
            lines_.titleLine, widths,
            day < content_.leftOutEvents.size() ? content_.leftOutEvents[day] : noneLeftOut);
        for (const LaneOverflow& overflow : placedColumn.overflows)
            marks_.push_back(hiddenEventsMark(environment_, overflow, day));
        for (PlacedBlock& placed : placedColumn.blocks) {
            // Looked up while the block is whole, since the next statement moves it into its face.
            const BlockNotes& notes = notesOf(placed.block);
            faces_.push_back(
                {std::move(placed.block), placed.frame, notes.status, notes.spokenLabel});
        }
    }
    // Comes last, when faces_ and marks_ both hold the new layout.
    weekCanvasChildrenChanged(*this);
}

// Asks the content's callback once for each block id and keeps the answer until setContent,
// because layOut runs at every resize. Notes that change in between therefore need a new
// setContent. Without a callback the block gets empty notes, which are kept as well.
const BlockNotes& WeekCanvas::notesOf(const GridBlock& block) {
    const auto [notes, isNew] = notes_.try_emplace(block.id);
    if (isNew && content_.notes)
        notes->second = content_.notes(block);
    return notes->second;
}

// Filled on first need rather than in layOut, so only blocks that are really asked about cost a
// call. The answer stays until setContent; without a callback no block is movable.
bool WeekCanvas::isMovable(const GridBlock& block) const {
    const auto [movable, isNew] = movable_.try_emplace(block.id, false);
    if (isNew && content_.movable)
        movable->second = content_.movable(block);
    return movable->second;
}

void WeekCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Column widths come from the widget's width, so the old frames no longer fit.
    layOut();
}

void WeekCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, spaceAbove);
    // The painter is moved down by spaceAbove, so the event's rectangle is moved up by the same
    // amount; both then compare with the frames in canvas coordinates.
    const QRectF area = QRectF(event->rect()).translated(0, -spaceAbove);
    // The order is the stacking: blocks cover the grid, ghosts the blocks, the line of the present
    // time crosses them all, and the tip covers everything.
    paintBareGrid(painter, area);
    paintBlocks(painter, area);
    paintGhosts(painter);
    paintNowLine(painter);
    paintTip(painter);
}

void WeekCanvas::paintBareGrid(QPainter& painter) const {
    paintBareGrid(painter, QRectF(QPointF(0, 0), QSizeF(width(), height())));
}

// One font is fitted to all the labels together, so that every hour is written at the same size.
QFont WeekCanvas::hourLabelFont(const WeekHours& hours) const {
    QStringList labels;
    for (std::int64_t hour = hours.start; hour < hours.end; ++hour)
        labels << QString::fromStdString(environment_.texts->dates().hourText(hour));
    // The gutter keeps its width at every text size: the labels narrow to fit it rather
    // than run off its leading edge.
    return fontFitting(environment_.type().font(TextStyle::caption2), labels, labelWidth);
}

void WeekCanvas::paintBareGrid(QPainter& painter, const QRectF& area) const {
    const WeekHours& hours = content_.hours;
    const double column = columnWidth();
    const double height = WeekGeometry::canvasHeight(hours);
    const QRectF shown = area.intersected(QRectF(0, 0, width(), height));
    paintInBands(painter, shown, [&](const QRectF& band) {
        for (std::size_t index = 0; index < content_.days.size(); ++index) {
            const CalendarDate day = content_.days[index];
            const QRectF tint = QRectF(WeekGeometry::columnLeft(index, column), 0, column, height)
                                    .intersected(band);
            // Today's tint excludes the other, so a today with a weekday number of 6 or 7 is
            // petrol and not cream.
            if (day == content_.today)
                painter.fillRect(tint, environment_.color(ColorTokens::petrol, 0.05));
            else if (day.weekday() >= 6)
                painter.fillRect(tint, environment_.color(ColorTokens::cream, 0.45));
        }
    });
    const QFont labelFont = hourLabelFont(hours);
    const QFontMetricsF metrics(labelFont);
    painter.setFont(labelFont);
    // The end hour gets neither line nor label: hours from 8 to 20 draw 8 to 19, with 10 standing
    // two hourHeights down.
    for (std::int64_t hour = hours.start; hour < hours.end; ++hour) {
        const double y = static_cast<double>(hour - hours.start) * WeekGeometry::hourHeight;
        // Rows outside the area repainted are left as they are.
        if (y - labelLift > area.bottom() || y + metrics.height() < area.top())
            continue;
        painter.setPen(QPen(secondaryInk(environment_, 0.12), 1));
        painter.drawLine(QPointF(WeekGeometry::gutter, y), QPointF(width(), y));
        painter.setPen(secondaryInk(environment_));
        // Lifted so that the line meets the label near its middle and not at its top. The first
        // label thus begins at y -7, above the first hour.
        painter.drawText(QRectF(0, y - labelLift, labelWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignTop,
                         QString::fromStdString(environment_.texts->dates().hourText(hour)));
    }
    const QColor margin = environment_.color(ColorTokens::notebookMargin);
    paintInBands(painter, shown, [&](const QRectF& band) {
        painter.fillRect(QRectF(marginLeft, 0, 1, height).intersected(band), margin);
        painter.fillRect(QRectF(marginLeft + 3, 0, 1, height).intersected(band), margin);
    });
}

void WeekCanvas::paintBlocks(QPainter& painter) {
    paintBlocks(painter, QRectF(QPointF(0, 0), QSizeF(width(), height())));
}

void WeekCanvas::paintBlocks(QPainter& painter, const QRectF& area) {
    // A block's outline and shadow reach a little beyond its frame.
    const QRectF reach = area.adjusted(-4, -4, 4, 4);
    for (const BlockFace& face : faces_) {
        if (!reach.intersects(
                QRectF(face.frame.x, face.frame.y, face.frame.width, face.frame.height)))
            continue;
        // The cached drawing is told the device's pixel ratio, as an image made for one density
        // would look blurred at another.
        if (cachesBlocks_)
            painter_.paint(painter, face, lines_, painter.device()->devicePixelRatioF());
        else
            painter_.paintUncached(painter, face, lines_);
    }
    // Drawn after all the blocks so that none covers a mark; hitAt counts on this order.
    for (const HiddenEventsMark& mark : marks_)
        if (reach.intersects(mark.frame))
            paintHiddenEventsMark(painter, environment_, mark);
}

void WeekCanvas::paintNowLine(QPainter& painter) const {
    const auto today = std::find(content_.days.begin(), content_.days.end(), content_.today);
    // Without a minute, or with today outside the days shown, there is no line.
    if (!nowMinute_ || today == content_.days.end())
        return;
    const double column = columnWidth();
    const double left =
        WeekGeometry::columnLeft(static_cast<std::size_t>(today - content_.days.begin()), column);
    const double y = WeekGeometry::top(content_.hours, static_cast<double>(*nowMinute_));
    const QColor coral = environment_.color(ColorTokens::coral);
    painter.setPen(Qt::NoPen);
    painter.setBrush(coral);
    painter.drawEllipse(QRectF(left - nowDot / 2, y - nowDot / 2, nowDot, nowDot));
    // Runs from the dot's right edge to the column's: in a column 100 wide it begins 4 pixels in
    // and is 96 long. Starting 1 pixel above y, its 2 pixels are centred on the minute.
    painter.fillRect(QRectF(left + nowDot / 2, y - 1, std::max(0.0, column - nowDot / 2), 2),
                     coral);
}

} // namespace norvalle
