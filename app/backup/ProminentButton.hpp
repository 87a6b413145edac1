#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPushButton>

// The prominent button of the backup tab: filled with the accent colour, its title in
// the colour drawn on it, following the look.

namespace norvalle {

QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent);

} // namespace norvalle
