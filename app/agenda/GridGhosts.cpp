// The ghosts and the drag tip of the hour canvas.
#include "app/agenda/GridGhosts.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/GhostTimes.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace norvalle {
namespace {

// Paints what follows the pointer on the hour canvas: a slot being drawn, an event being moved, a
// thing about to land, and the bubble that says what a drop will do. The ghosts share one corner
// radius, padding and dashed outline, and the first two also share the time range. For the bubble,
// dragTipWords makes the texts, dragTipContentSize measures them and paintDragTip measures again
// with the same font helpers, so a change to a font, gap or padding must reach both. Painters are
// handed back in the state they came in.
constexpr double ghostCornerRadius = 7;
constexpr double ghostPadX = 7;
constexpr double ghostPadY = 4;
constexpr double tipPadX = 12;
constexpr double tipPadY = 8;
constexpr double tipTitleLimit = 220;

// The time range in the lines that fit the room, one under the other, drawn in `font`
// made smaller where the room is narrower than the start time.
void drawTimeRange(QPainter& painter, const ViewEnvironment& environment, std::int64_t from,
                   std::int64_t to, const QFont& font, const QRectF& room) {
    const DateTexts& dates = environment.texts->dates();
    const std::string startText = dates.timeText(WallTime{from}.text());
    const std::string endText = dates.timeText(WallTime{to}.text());
    const QString range = QString::fromStdString(
        environment.texts->phrases().sentence("event.timeRange", {startText, endText}));
    const QString start = QString::fromStdString(startText);
    const QString end = QString::fromStdString(endText);
    // The font is settled first and the lines are chosen with its metrics; measured in the
    // unfitted font, a range that fits after shrinking could be broken or dropped.
    const QFont fitted = ghostTimeFont(font, start, room.width());
    painter.setFont(fitted);
    painter.drawText(
        room, Qt::AlignLeft | Qt::AlignTop,
        ghostTimeLines(range, start, end, QFontMetricsF(fitted), room.size()).join('\n'));
}

void strokeDashed(QPainter& painter, const QPainterPath& path, const QColor& color, double width) {
    QPen pen(color, width);
    // Qt counts dash lengths in pen widths, so dividing by the width keeps them at 5 on and 3 off
    // in points: at width 2 the pattern is 2.5 and 1.5, drawn as 5 and 3.
    pen.setDashPattern({5 / width, 3 / width});
    // QPen's default square cap would lengthen a dash by half the pen's width at both ends,
    // leaving 1 of the 3 points of gap at width 2.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(path, pen);
}

// A stroke lies half on either side of its path, so the path is drawn in by half the line and the
// stroke's outer edge meets `rect`: a rect 100 wide with a line of 1.5 gives a path 98.5 wide.
// Pass the same width here as to strokeDashed.
QPainterPath roundedInside(const QRectF& rect, double lineWidth) {
    QPainterPath path;
    const QRectF inside =
        rect.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    path.addRoundedRect(inside, ghostCornerRadius, ghostCornerRadius);
    return path;
}

const char* dropLabelKey(WeekDrop kind) {
    switch (kind) {
    case WeekDrop::book:
        return "drop.book";
    case WeekDrop::reschedule:
        return "drop.reschedule";
    case WeekDrop::plan:
    case WeekDrop::movePlan:
        return "drop.plan";
    case WeekDrop::done:
        return "drop.done";
    case WeekDrop::complete:
        return "drop.complete";
    case WeekDrop::replan:
        return "drop.replan";
    }
    // Reached only by a value outside the enumerators. As the switch has no default, a compiler
    // can warn when a new kind is left out of it.
    return "drop.plan";
}

QFont tipTitleFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::headline);
}
QFont tipWhenFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::title3, QFont::DemiBold);
}
QFont tipActionFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::callout);
}

// The title's width rounded up with a point to spare, so that rounding does not elide a title that
// fits: 150.2 gives 152. A title measuring 300 gets 220, and paintDragTip elides it to that.
double tipTitleWidth(const ViewEnvironment& environment, const QString& title) {
    return std::min(std::ceil(QFontMetricsF(tipTitleFont(environment)).horizontalAdvance(title)) +
                        1,
                    tipTitleLimit);
}

// Taken from the font of the line the clock stands in, so it grows with the text size; measuring
// and painting both read it here.
double clockSide(const ViewEnvironment& environment) {
    return QFontMetricsF(tipWhenFont(environment)).height() * 0.8;
}

// The bubble's outline in `frame` with its point in the top-left corner, mirrored for the
// other corners.
QPainterPath tipShape(const QRectF& frame, TipCorner corner) {
    const QRectF body(0, 0, frame.width() - tipPointRoom, frame.height() - tipPointRoom);
    // No more than half of either side, so the corners cannot overlap: a body 20 high and 100 wide
    // gets 10, one 60 high gets 12.
    const double radius = std::min({body.height() / 2, 12.0, body.width() / 2});
    // How far the point's base runs along the two body edges that meet at its corner. It stops
    // before the curve at the far end: a body 60 high and 100 wide gives min(48, 16, 88) = 16, one
    // 20 high gives min(10, 16, 90) = 10.
    const double point = std::min({body.height() - radius, 16.0, body.width() - radius});
    QPainterPath shape;
    shape.addRoundedRect(body.translated(tipPointRoom, tipPointRoom), radius, radius);
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(tipPointRoom + point, tipPointRoom);
    tip.lineTo(tipPointRoom, tipPointRoom + point);
    tip.closeSubpath();
    // Joined into one outline, so the edge stroked later does not cross the bubble where the point
    // meets the body. The triangle also covers the rounded corner beneath it.
    shape = shape.united(tip);
    QTransform mirror;
    const bool flipsX = corner == TipCorner::topRight || corner == TipCorner::bottomRight;
    const bool flipsY = corner == TipCorner::bottomLeft || corner == TipCorner::bottomRight;
    // QTransform applies the later call to the points first, so x is negated and then moved by the
    // width: in a frame 200 wide, the point at 0 lands at 200 and the shape stays within the
    // frame.
    mirror.translate(flipsX ? frame.width() : 0, flipsY ? frame.height() : 0);
    mirror.scale(flipsX ? -1 : 1, flipsY ? -1 : 1);
    return mirror.map(shape).translated(frame.topLeft());
}

} // namespace

void paintDrawnGhost(QPainter& painter, const ViewEnvironment& environment, const QRectF& rect,
                     const DrawnSlot& drawn) {
    painter.save();
    const QColor petrol = environment.color(ColorTokens::petrol);
    QPainterPath shape;
    shape.addRoundedRect(rect, ghostCornerRadius, ghostCornerRadius);
    painter.fillPath(shape, environment.color(ColorTokens::petrol, 0.12));
    strokeDashed(painter, roundedInside(rect, 1.5), petrol, 1.5);
    // Set after the outline is stroked; from here on it keeps times that need more room than a
    // short slot has from spilling over the grid.
    painter.setClipRect(rect);
    // drawTimeRange sets the font but not the pen, so its ink has to be chosen before the call.
    painter.setPen(petrol);
    const QFont font = environment.type().font(TextStyle::caption, QFont::DemiBold);
    drawTimeRange(painter, environment, drawn.from, drawn.to, font,
                  rect.adjusted(ghostPadX, ghostPadY, -ghostPadX, -ghostPadY));
    painter.restore();
}

void paintMovingGhost(QPainter& painter, const ViewEnvironment& environment, const QRectF& rect,
                      const MovingEvent& moving) {
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(rect, ghostCornerRadius, ghostCornerRadius);
    painter.fillPath(shape, environment.color(ColorTokens::agendaGrey));
    strokeDashed(painter, roundedInside(rect, 1.5), environment.color(ColorTokens::petrol), 1.5);
    painter.setClipRect(rect);
    painter.setPen(primaryInk(environment));
    const QFont titleFont = environment.type().font(TextStyle::caption, QFont::DemiBold);
    const double titleLine = QFontMetricsF(titleFont).height();
    const QRectF words = rect.adjusted(ghostPadX, ghostPadY, -ghostPadX, -ghostPadY);
    painter.setFont(titleFont);
    const QRectF title(words.topLeft(), QSizeF(words.width(), titleLine * 2));
    // Takes the bounds of the wrapped title, which may be taller than the two lines given to it.
    QRectF used;
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(moving.title), &used);
    const double timeTop = words.top() + std::min(used.height(), title.height()) + 1;
    drawTimeRange(painter, environment, moving.from, moving.to,
                  environment.type().font(TextStyle::caption2),
                  QRectF(words.left(), timeTop, words.width(), words.bottom() - timeTop));
    painter.restore();
}

void paintDropGhost(QPainter& painter, const ViewEnvironment& environment,
                    const BlockDrawing& drawing, const QRectF& rect, const LandingThing& thing) {
    painter.save();
    const QColor color = environment.categoryColor(thing.category);
    QPainterPath outline;
    // The padding for a done thing; the cloud's branch replaces it with insets that follow the
    // cloud's shape and height.
    QMarginsF insets(ghostPadX, ghostPadY, ghostPadX, ghostPadY);
    if (thing.isDone) {
        QPainterPath shape;
        shape.addRoundedRect(rect, ghostCornerRadius, ghostCornerRadius);
        // An opaque ground first, because the category colour over it may be translucent and would
        // let the grid show through.
        painter.fillPath(shape, environment.color(ColorTokens::paper));
        QColor fill = color;
        fill.setAlphaF(static_cast<float>(drawing.done.fillOpacity));
        painter.fillPath(shape, fill);
        QColor stripe = color;
        stripe.setAlphaF(static_cast<float>(drawing.done.stripeOpacity));
        // A nested save, so that the clip to the rounded shape ends with the stripe and does not
        // cut the outline stroked below.
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(rect.left(), rect.top(), 3, rect.height()), stripe);
        painter.restore();
        // The 2 matches the width given to strokeDashed after the branches.
        outline = roundedInside(rect, 2);
    } else {
        paintPlannedCloud(painter, rect, drawing, color, true, environment.scheme());
        outline = cloudPath(drawing.planned.cloud, rect);
        insets = cloudInsets(drawing.planned.cloud, rect.height(), 7, 7);
    }
    strokeDashed(painter, outline, color, 2);
    painter.setClipRect(rect);
    const QFont symbolFont = environment.type().font(TextStyle::caption2);
    const double side = QFontMetricsF(symbolFont).height();
    const QRectF words = rect.marginsRemoved(insets);
    const std::string symbol =
        thing.isDone ? "checkmark" : categorySymbol(*environment.styles, thing.category);
    const QImage image =
        environment.symbols->image(symbol, color, side, painter.device()->devicePixelRatioF());
    double left = words.left();
    // Without an image the title starts at the left edge of the words; with one it starts 4 past
    // the symbol.
    if (!image.isNull()) {
        painter.drawImage(QRectF(left, words.top() + 1, side, side), image);
        left += side + 4;
    }
    painter.setPen(color);
    painter.setFont(environment.type().font(TextStyle::caption, QFont::DemiBold));
    const double titleLine = QFontMetricsF(painter.font()).height();
    painter.drawText(QRectF(left, words.top(), words.right() - left, titleLine * 2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(thing.title));
    painter.restore();
}

// Resolves everything the bubble says into plain words, so measuring and painting need neither the
// slot nor the kind of drop. The clock is shown for `complete` alone.
DragTipWords dragTipWords(const ViewEnvironment& environment, const DropSlot& slot, WeekDrop kind,
                          const std::string& title, const std::string& category) {
    return {QString::fromStdString(title),
            QString::fromStdString(dropWhenText(*environment.texts, slot.day, slot.time)),
            environment.text(dropLabelKey(kind)), category, kind == WeekDrop::complete};
}

// The size of the words and their padding, without the room for the point, which paintDragTip adds
// on both axes. The widest of the three lines decides: 150.4 gives 150.4 + 24, rounded up to 175.
QSizeF dragTipContentSize(const ViewEnvironment& environment, const DragTipWords& words) {
    const QFontMetricsF title(tipTitleFont(environment));
    const QFontMetricsF when(tipWhenFont(environment));
    const QFontMetricsF action(tipActionFont(environment));
    const double whenWidth =
        when.horizontalAdvance(words.when) + (words.showsClock ? clockSide(environment) + 6 : 0);
    const double width = std::max({tipTitleWidth(environment, words.title), whenWidth,
                                   action.horizontalAdvance(words.action)});
    // The single points between the lines are the same steps by which paintDragTip moves y.
    const double height = title.height() + 1 + when.height() + 1 + action.height();
    return {std::ceil(width + 2 * tipPadX), std::ceil(height + 2 * tipPadY)};
}

// `origin` is the top-left of the whole frame, point room included, whichever corner the point is
// in.
void paintDragTip(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                  TipCorner corner, const DragTipWords& words) {
    painter.save();
    const QSizeF content = dragTipContentSize(environment, words);
    const QRectF frame(origin, content + QSizeF(tipPointRoom, tipPointRoom));
    const QPainterPath shape = tipShape(frame, corner);
    // The shadow: black at 0.16, 3 below.
    painter.fillPath(shape.translated(0, 3), QColor(0, 0, 0, 41));
    painter.fillPath(shape, environment.color(ColorTokens::paper));
    QColor edge = environment.categoryColor(words.category);
    edge.setAlphaF(0.55f);
    painter.strokePath(shape, QPen(edge, 1));

    const bool left = corner == TipCorner::topLeft || corner == TipCorner::bottomLeft;
    const bool top = corner == TipCorner::topLeft || corner == TipCorner::topRight;
    // The body is shifted away from the point's corner, so the words skip the point's room on the
    // left or top only when the point is on that side.
    const QPointF start = frame.topLeft() + QPointF((left ? tipPointRoom : 0) + tipPadX,
                                                    (top ? tipPointRoom : 0) + tipPadY);
    const QFont titleFont = tipTitleFont(environment);
    const QFontMetricsF titleMetrics(titleFont);
    const double titleWidth = tipTitleWidth(environment, words.title);
    painter.setFont(titleFont);
    painter.setPen(primaryInk(environment));
    painter.drawText(QRectF(start, QSizeF(titleWidth, titleMetrics.height())),
                     Qt::AlignLeft | Qt::AlignTop,
                     titleMetrics.elidedText(words.title, Qt::ElideRight, titleWidth));
    double y = start.y() + titleMetrics.height() + 1;
    const QFont whenFont = tipWhenFont(environment);
    const QFontMetricsF whenMetrics(whenFont);
    double x = start.x();
    if (words.showsClock) {
        const double side = clockSide(environment);
        const QImage clock = environment.symbols->image(
            "clock.arrow.circlepath", environment.categoryColor(words.category), side,
            painter.device()->devicePixelRatioF());
        if (!clock.isNull())
            painter.drawImage(QRectF(x, y + (whenMetrics.height() - side) / 2, side, side), clock);
        // Moves on even when the image is null, since dragTipContentSize has counted the clock's
        // room by then.
        x += side + 6;
    }
    painter.setFont(whenFont);
    // Drawing text at a point places its baseline there, so the ascent is added to bring the top
    // of the line to y.
    painter.drawText(QPointF(x, y + whenMetrics.ascent()), words.when);
    y += whenMetrics.height() + 1;
    const QFont actionFont = tipActionFont(environment);
    painter.setFont(actionFont);
    painter.setPen(secondaryInk(environment));
    painter.drawText(QPointF(start.x(), y + QFontMetricsF(actionFont).ascent()), words.action);
    painter.restore();
}

} // namespace norvalle
