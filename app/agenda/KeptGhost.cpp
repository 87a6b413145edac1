// The kept drop ghost.
#include "app/agenda/KeptGhost.hpp"

#include <QPainter>
#include <cmath>

namespace norvalle {

void KeptGhost::paint(QPainter& painter, const ViewEnvironment& environment,
                      const BlockDrawing& drawing, const QRectF& rect, const LandingThing& thing) {
    // The ratio of the device painted on is part of the key, so a move to a screen of another
    // density repaints the picture.
    const double ratio = painter.device()->devicePixelRatioF();
    Key key{thing.title, thing.category,       thing.isDone,
            rect.size(), environment.scheme(), environment.type().pointSize(TextStyle::body),
            ratio};
    // The first call finds no key and so paints; the rectangle's position is not compared, which
    // lets a moved ghost reuse its picture.
    if (key != key_) {
        const QSizeF room = rect.size() + QSizeF(2 * margin, 2 * margin);
        // At a ratio of 2, a 100 by 40 rectangle takes 106 by 46 points with its margins, so 212
        // by 92 pixels.
        image_ = QImage((room * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::transparent);
        QPainter picture(&image_);
        picture.setRenderHint(QPainter::Antialiasing);
        paintDropGhost(picture, environment, drawing, QRectF(QPointF(margin, margin), rect.size()),
                       thing);
        key_ = std::move(key);
    }
    // Whole points, so that the picture is copied, not resampled.
    painter.drawImage(QPointF(std::round(rect.left() - margin), std::round(rect.top() - margin)),
                      image_);
}

} // namespace norvalle
