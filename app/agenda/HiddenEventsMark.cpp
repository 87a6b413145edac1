// The mark counting the events of a day column left out for want of width.
#include "app/agenda/HiddenEventsMark.hpp"

#include "app/agenda/AgendaInk.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>

namespace norvalle {
namespace {

constexpr double hiddenMarkPadding = 4;
constexpr double hiddenMarkLift = 2;
constexpr double hiddenMarkCorner = 6;

QFont hiddenMarkFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::caption2, QFont::DemiBold);
}

constexpr int hiddenMarkFlags = Qt::AlignCenter | Qt::TextWordWrap;

QString hiddenMarkText(const ViewEnvironment& environment, const std::string& count) {
    return QString::fromStdString(environment.phrases().sentence("agenda.more", {count}));
}

} // namespace

double hiddenEventsMarkWidth(const ViewEnvironment& environment) {
    return QFontMetricsF(hiddenMarkFont(environment))
               .horizontalAdvance(hiddenMarkText(environment, "999")) +
           2 * hiddenMarkPadding;
}

HiddenEventsMark hiddenEventsMark(const ViewEnvironment& environment, const LaneOverflow& overflow,
                                  std::size_t column) {
    const QString text = hiddenMarkText(environment, std::to_string(overflow.count));
    const QFontMetricsF metrics(hiddenMarkFont(environment));
    const double room = std::max(overflow.width - 2 * hiddenMarkPadding, 1.0);
    const double lines =
        std::max(metrics.boundingRect(QRectF(0, 0, room, 0), hiddenMarkFlags, text).height(),
                 metrics.height());
    return {QRectF(overflow.x, overflow.y, overflow.width, lines + 2 * hiddenMarkLift), column,
            overflow.count, text};
}

void paintHiddenEventsMark(QPainter& painter, const ViewEnvironment& environment,
                           const HiddenEventsMark& mark) {
    if (mark.frame.width() <= 0)
        return;
    painter.save();
    QPainterPath shape;
    shape.addRoundedRect(mark.frame, hiddenMarkCorner, hiddenMarkCorner);
    painter.fillPath(shape, environment.color(ColorTokens::paper));
    painter.fillPath(shape, secondaryInk(environment, 0.15));
    painter.setClipPath(shape);
    painter.setFont(hiddenMarkFont(environment));
    painter.setPen(secondaryInk(environment));
    painter.drawText(mark.frame.adjusted(hiddenMarkPadding, 0, -hiddenMarkPadding, 0),
                     hiddenMarkFlags, mark.text);
    painter.restore();
}

} // namespace norvalle
