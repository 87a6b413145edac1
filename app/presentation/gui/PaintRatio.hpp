#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace norvalle {

// The device pixel ratio of what a painter draws on: the screen's, or an image's when a
// widget is rendered into one (the painter's own device is then still the widget).
inline double paintRatio(const QPainter& painter) {
    const QPaintDevice* device =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

} // namespace norvalle
