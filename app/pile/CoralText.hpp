#pragma once

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QColor>

namespace norvalle {

// The scheme's coral for texts.
inline QColor coral(const ViewEnvironment& environment) {
    return environment.color(ColorTokens::coralText);
}

} // namespace norvalle
