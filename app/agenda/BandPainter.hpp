#pragma once

#include "app/agenda/BandParts.hpp"

#include <QPainter>

// Paints a band in its three sizes: on the category's colour in a rectangle rounded by 6,
// its marks and texts in onColor, the chosen ring in petrolDeep 2 beyond it, a soft shadow
// while hovered, and the band's opacity. A faded band (one coming soon, or projected) fades
// its colour, not its words: they are drawn whole, in onColor where that still reads at
// 3:1 over the faded colour, else in the look's primary ink. The month grid paints its
// bands with it too.
namespace norvalle {

struct BandLook {
    BandMode mode = BandMode::band;
    bool chosen = false;
    bool hovered = false;
};

// How far a band is on its way to chosen and to hovered, 0 to 1 (a spring may overshoot).
struct BandMotion {
    double chosen = 0;
    double hovered = 0;

    static BandMotion still(const BandLook& look) {
        return {look.chosen ? 1.0 : 0.0, look.hovered ? 1.0 : 0.0};
    }
};

class BandPainter {
public:
    static constexpr double cornerRadius = 6;
    // How far the chosen ring and the shadow reach beyond the band: hosts keep this much
    // room around it.
    static constexpr double outset = 3;

    explicit BandPainter(const ViewEnvironment& environment);

    // Paints the face in `rect` (the band's own rectangle, without the outset).
    void paint(QPainter& painter, const QRectF& rect, const BandFace& face,
               const BandLook& look) const;
    // Paints it on the way between looks: `look` gives the mode.
    void paint(QPainter& painter, const QRectF& rect, const BandFace& face, const BandLook& look,
               const BandMotion& motion) const;
    const BandParts& parts() const { return parts_; }
    // The colour of a band's words and marks over its category's colour at `opacity` on
    // the paper.
    QColor inkOver(const QColor& categoryColor, double opacity) const;

private:
    void paintSymbol(QPainter& painter, const QRectF& rect, std::string_view name,
                     const QColor& color) const;
    void paintContent(QPainter& painter, const BandLayout& layout, const BandFace& face,
                      const QColor& ink) const;

    const ViewEnvironment& environment_;
    BandParts parts_;
};

} // namespace norvalle
