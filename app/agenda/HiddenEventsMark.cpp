// The mark counting the events of a day column left out for want of width.
#include "app/agenda/HiddenEventsMark.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/presentation/gui/BandedFill.hpp"
#include "app/presentation/gui/FittedFont.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>

namespace norvalle {
namespace {

// At the usual text size; they grow with the mark's font.
constexpr double hiddenMarkPadding = 4;
constexpr double hiddenMarkLift = 2;
constexpr double hiddenMarkCorner = 6;
// The least the mark's font narrows to, so that its count stays readable.
constexpr double hiddenMarkSmallestScale = 0.7;

QFont hiddenMarkFont(const ViewEnvironment& environment) {
    return leftOutMarkType(environment).font(TextStyle::caption2, QFont::DemiBold);
}

double hiddenMarkPaddingOf(const ViewEnvironment& environment) {
    return leftOutMarkType(environment).scaled(hiddenMarkPadding);
}

constexpr int hiddenMarkFlags = Qt::AlignCenter;

QString hiddenMarkText(const ViewEnvironment& environment, const std::string& count) {
    return QString::fromStdString(environment.phrases().sentence("agenda.more", {count}));
}

QString hiddenMarkCompactText(const ViewEnvironment& environment, const std::string& count) {
    return QString::fromStdString(environment.phrases().sentence("agenda.moreCompact", {count}));
}

} // namespace

QString leftOutCountText(const ViewEnvironment& environment, std::size_t count, bool compact) {
    // Plain decimal digits, as a count beside a day is read at a glance.
    const std::string number = std::to_string(count);
    return compact ? hiddenMarkCompactText(environment, number)
                   : hiddenMarkText(environment, number);
}

TypeScale leftOutMarkType(const ViewEnvironment& environment) {
    return environment.look->type();
}

bool hiddenEventsMarkKeepsItsSize(const ViewEnvironment& environment) {
    return usualSizeScale(leftOutMarkType(environment), TextStyle::caption2) < 1;
}

double hiddenEventsMarkWidth(const ViewEnvironment& environment) {
    return QFontMetricsF(hiddenMarkFont(environment))
               .horizontalAdvance(hiddenMarkCompactText(environment, "999")) +
           2 * hiddenMarkPaddingOf(environment);
}

double hiddenEventsMarkLeastWidth(const ViewEnvironment& environment) {
    return QFontMetricsF(hiddenMarkFont(environment))
               .horizontalAdvance(hiddenMarkCompactText(environment, "99")) +
           2 * hiddenMarkPaddingOf(environment);
}

double hiddenEventsMarkHeight(const ViewEnvironment& environment) {
    return QFontMetricsF(hiddenMarkFont(environment)).height() +
           2 * leftOutMarkType(environment).scaled(hiddenMarkLift);
}

HiddenEventsMark hiddenEventsMark(const ViewEnvironment& environment, const LaneOverflow& overflow,
                                  std::size_t column) {
    const auto count = static_cast<std::size_t>(overflow.count);
    const QString text = leftOutCountText(environment, count);
    QFont font = hiddenMarkFont(environment);
    const QString shown = leftOutCountText(environment, count, true);
    // The padding gives way to the words first, down to its size at the usual text.
    const double fullPadding = hiddenMarkPaddingOf(environment);
    const double padding =
        std::clamp((overflow.width - QFontMetricsF(font).horizontalAdvance(shown)) / 2,
                   std::min(hiddenMarkPadding, fullPadding), fullPadding);
    const double room = std::max(overflow.width - 2 * padding, 0.0);
    // Where "+N" is wider than the mark, it is drawn in a smaller font, down to a readable
    // size; past that, in whatever size keeps it whole, for the lanes leave the mark room
    // for a short count. At a text larger than the usual it narrows no further than the
    // usual size: the lanes leave it the room of a short count at that size.
    if (QFontMetricsF(font).horizontalAdvance(shown) > room + 0.5) {
        if (hiddenEventsMarkKeepsItsSize(environment)) {
            font = fontFitting(font, {shown}, room,
                               usualSizeScale(leftOutMarkType(environment), TextStyle::caption2));
        } else {
            font = fontFitting(font, {shown}, room, hiddenMarkSmallestScale);
            // A mark with no room, in a canvas not yet laid out, keeps a font it can be
            // sized by.
            if (room > 0 && QFontMetricsF(font).horizontalAdvance(shown) > room + 0.5)
                font = fontFitting(font, {shown}, room);
        }
    }
    const double line = QFontMetricsF(font).height();
    const double lift = leftOutMarkType(environment).scaled(hiddenMarkLift);
    return {QRectF(overflow.x, overflow.y, overflow.width, line + 2 * lift),
            column,
            overflow.count,
            text,
            shown,
            font};
}

void paintHiddenEventsMark(QPainter& painter, const ViewEnvironment& environment,
                           const HiddenEventsMark& mark) {
    if (mark.frame.width() <= 0)
        return;
    painter.save();
    const TypeScale type = leftOutMarkType(environment);
    QPainterPath shape;
    shape.addRoundedRect(mark.frame, type.scaled(hiddenMarkCorner), type.scaled(hiddenMarkCorner));
    paintInBands(painter, mark.frame, [&](const QRectF&) {
        painter.fillPath(shape, environment.color(ColorTokens::paper));
        painter.fillPath(shape, secondaryInk(environment, 0.15));
    });
    // The words keep to the mark's frame; a rectangle clips them without a clip path's cost.
    painter.setClipRect(mark.frame, Qt::IntersectClip);
    painter.setFont(mark.font);
    painter.setPen(secondaryInk(environment));
    // Centred in the frame: the padding the words leave is even on both sides.
    painter.drawText(mark.frame, hiddenMarkFlags, mark.shownText);
    painter.restore();
}

} // namespace norvalle
