#pragma once

#include <QColor>

namespace norvalle {

// The colour with its opacity multiplied by `opacity`.
inline QColor faded(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace norvalle
