#pragma once

#include "app/model/agenda/YearEvents.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/screens/YearEventsLayout.hpp"

#include <QPainter>
#include <QString>
#include <vector>

// The year frieze's band of long calendar events, painted: its label on the left, one
// grey capsule per placed event with its title inside, after or before it, the chosen
// event ringed, and a hairline at the bottom.
namespace norvalle {

struct YearEventsBand {
    // The band's top in the content and its height.
    double top = 0;
    double height = 0;
    const YearEventsLayout& layout;
    // One title per year event, as shown.
    const std::vector<QString>& titles;
    // The year events the titles are of, in their order.
    const std::vector<YearEvent>& events;
    // The capsule whose event is selected, when one is.
    std::optional<std::size_t> selected;
    // Where the timeline begins in the content.
    double labelColumn = YearTimeline::fullLabelColumn;

    // A capsule's rectangle in the content.
    QRectF capsuleRect(const YearEventCapsule& capsule) const;
};

// The title and legend fonts follow the environment's text size.
QFont yearEventTitleFont(const ViewEnvironment& environment);

void paintYearEventsBand(QPainter& painter, const ViewEnvironment& environment,
                         const YearEventsBand& band, double contentWidth);

} // namespace norvalle
