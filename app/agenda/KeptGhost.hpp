#pragma once

#include "app/agenda/GridGhosts.hpp"

#include <QImage>
#include <optional>

// The drop ghost's picture, painted once for a thing, a size and a look, then only moved:
// a drag over the canvas repaints the ghost at every step of the pointer, and its cloud
// with a dashed outline is the dearest thing the canvas paints.
namespace norvalle {

class KeptGhost {
public:
    // Paints the ghost of `thing` in `rect` as paintDropGhost would, from the kept picture
    // while the thing, the size and the look stay.
    void paint(QPainter& painter, const ViewEnvironment& environment, const BlockDrawing& drawing,
               const QRectF& rect, const LandingThing& thing);

private:
    struct Key {
        std::string title;
        std::string category;
        bool isDone = false;
        QSizeF size;
        ColorScheme scheme = ColorScheme::light;
        double pointSize = 0; // of the body text, which follows the text size
        double devicePixelRatio = 1;
        bool operator==(const Key&) const = default;
    };
    // Room around the rectangle for the outline's antialiasing.
    static constexpr double margin = 3;

    std::optional<Key> key_;
    QImage image_;
};

} // namespace norvalle
