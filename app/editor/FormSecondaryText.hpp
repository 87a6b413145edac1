#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QColor>

namespace norvalle {

// The colour of the form's secondary texts: white or black, faint, for the scheme.
inline QColor formSecondaryText(const ViewEnvironment& env) {
    return env.scheme() == ColorScheme::dark ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 140);
}

} // namespace norvalle
