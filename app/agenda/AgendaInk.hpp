#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QColor>

// The agenda's text colours: the primary ink of the scheme and the secondary one, the
// primary at 60 %.
namespace norvalle {

inline QColor primaryInk(const ViewEnvironment& environment, double opacity = 1.0) {
    QColor color = environment.scheme() == ColorScheme::dark ? QColor(0xf2, 0xf2, 0xf2)
                                                             : QColor(0x1c, 0x1c, 0x1e);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

inline QColor secondaryInk(const ViewEnvironment& environment, double opacity = 1.0) {
    return primaryInk(environment, 0.6 * opacity);
}

} // namespace norvalle
