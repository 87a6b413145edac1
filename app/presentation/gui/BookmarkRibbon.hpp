#pragma once

#include "app/presentation/ColorTokens.hpp"

#include <QPainter>
#include <QRectF>

// How the bookmark ribbon of a card looks in each of its four states.
namespace norvalle {

struct RibbonLook {
    double fillOpacity = 0;
    double strokeOpacity = 0;
    double scale = 1;
    double shadowOpacity = 0;
    bool operator==(const RibbonLook&) const = default;
};

// Bookmarked: coral, paler when hovered; not bookmarked: a pale fill under a coral
// outline, fuller when hovered. Hovering grows the ribbon by 1.15 about its top middle
// and gives it a coral shadow.
RibbonLook ribbonLook(bool bookmarked, bool hovered);

// The look a share `progress` (0 ... 1) of the way from one look to another, for the
// short ease-out between two states.
RibbonLook blendedLook(const RibbonLook& from, const RibbonLook& to, double progress);

// Paints the ribbon of that look in a frame: a filled ribbon, the outline (1.5 wide)
// above it.
void paintRibbon(QPainter& painter, const QRectF& frame, const RibbonLook& look,
                 ColorScheme scheme);

} // namespace norvalle
