// Painting the year frieze's events band.
#include "app/screens/YearEventsPainter.hpp"

#include "app/items/CancelledEvent.hpp"
#include "app/items/SelectionOutline.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/FadedColor.hpp"
#include "app/screens/YearTimeline.hpp"

#include <QFontMetricsF>
#include <QPainterPath>

namespace norvalle {
namespace {

// Paints the band from a layout worked out beforehand: first the label column, then the capsules
// in layout order, then the hairline. The layout counts from the start of the timeline, so what is
// drawn there is shifted by the label column. Each capsule leads to its title and event through
// its event index, which is why the titles and events must keep the same order. The painter's font
// and pen are left changed afterwards.
constexpr double eventsLabelLeading = 14;
constexpr double labelTop = 7;
// The label's frame stops short of the timeline.
constexpr double labelEndGap = 8;
constexpr double insidePadding = 5;

// Draws the heading and, one point under it, the legend line. Both are cut with an ellipsis at the
// same width, which ends before the timeline starts.
void paintLabel(QPainter& painter, const ViewEnvironment& environment, double top,
                double labelColumn) {
    const TypeScale type = environment.type();
    const QFont heading = type.font(TextStyle::callout, QFont::DemiBold);
    const QFont legend = type.font(TextStyle::caption);
    const QFontMetricsF headingMetrics(heading);
    const QFontMetricsF legendMetrics(legend);
    const double room = labelColumn - labelEndGap - eventsLabelLeading;
    painter.setFont(heading);
    painter.setPen(primaryTextColor(environment));
    painter.drawText(
        QRectF(eventsLabelLeading, top + labelTop, room, headingMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        headingMetrics.elidedText(environment.text("year.agendas"), Qt::ElideRight, room));
    painter.setFont(legend);
    painter.setPen(secondaryTextColor(environment));
    painter.drawText(
        QRectF(eventsLabelLeading, top + labelTop + headingMetrics.height() + 1, room,
               legendMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        legendMetrics.elidedText(environment.text("year.legendEvents"), Qt::ElideRight, room));
}

} // namespace

QRectF YearEventsBand::capsuleRect(const YearEventCapsule& capsule) const {
    return {labelColumn + capsule.left, top + capsule.top(), capsule.right - capsule.left,
            YearEventCapsule::height};
}

// Titles are cut and given their width with this font's metrics, so widths measured for the layout
// need the same font to match.
QFont yearEventTitleFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::caption2);
}

void paintYearEventsBand(QPainter& painter, const ViewEnvironment& environment,
                         const YearEventsBand& band, double contentWidth) {
    paintLabel(painter, environment, band.top, band.labelColumn);
    const QFont font = yearEventTitleFont(environment);
    const QFontMetricsF metrics(font);
    const QColor grey = environment.color(ColorTokens::agendaGrey);
    const QColor border = faded(secondaryTextColor(environment), 0.35);
    for (std::size_t i = 0; i < band.layout.capsules.size(); ++i) {
        const YearEventCapsule& capsule = band.layout.capsules[i];
        const QRectF box = band.capsuleRect(capsule);
        QPainterPath path;
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(path, grey);
        QPainterPath inner;
        // Half a point inwards on each side, so that the one-point stroke stays within the
        // capsule.
        const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
        inner.addRoundedRect(edge, edge.height() / 2, edge.height() / 2);
        painter.strokePath(inner, QPen(border, 1));
        const QString& title = band.titles[capsule.event];
        painter.setFont(fontWithCancellation(font, &band.events[capsule.event].event));
        painter.setPen(primaryTextColor(environment));
        if (capsule.title == YearEventPlacement::Title::inside) {
            // Five points are kept free at either end: a capsule 60 wide leaves 50 for its title,
            // which is shortened to fit.
            const QRectF room = box.adjusted(insidePadding, 0, -insidePadding, 0);
            painter.drawText(room, Qt::AlignCenter | Qt::TextDontClip,
                             metrics.elidedText(title, Qt::ElideRight, room.width()));
        } else if (capsule.titleX) {
            // Outside the capsule the title is drawn in full from its own position. Without a
            // position, nothing is written.
            painter.drawText(QRectF(band.labelColumn + *capsule.titleX, box.top(),
                                    metrics.horizontalAdvance(title) + 1, YearEventCapsule::height),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, title);
        }
        // The selection is an index among the capsules, not among the events as for the titles.
        if (band.selected == i)
            paintSelectionOutline(painter, environment, box, 7);
    }
    painter.fillRect(QRectF(0, band.top + band.height - 1, contentWidth, 1),
                     faded(secondaryTextColor(environment), 0.08));
}

} // namespace norvalle
