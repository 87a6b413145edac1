#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPushButton>

// The prominent button of forms and sheets: filled with the accent colour and its title in
// the colour drawn on it while it can be pressed; while disabled, the look's disabled fill
// and text, so that it no longer reads as the way on. Every primary button draws this way.

namespace norvalle {

QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent);

// Gives an existing button the prominent drawing, now and after each change of look.
void makeProminent(QPushButton& button, const ViewEnvironment& environment);

} // namespace norvalle
