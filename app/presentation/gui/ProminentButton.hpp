#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPushButton>
#include <string_view>

// The prominent button of forms and sheets: filled with the accent colour and its title,
// and its symbol when it has one, in the colour drawn on it while it can be pressed; while
// disabled, the look's disabled fill and text, so that it no longer reads as the way on.
// Focused from the keyboard, it shows a ring in the colour drawn on the accent, inside its
// edge. Every primary button draws this way.

namespace norvalle {

// `symbol` names one of the project's symbols shown before the title; empty for none.
QPushButton* prominentButton(const ViewEnvironment& environment, const QString& title,
                             QWidget* parent, std::string_view symbol = {});

// Gives an existing button the prominent drawing, now and after each change of look.
void makeProminent(QPushButton& button, const ViewEnvironment& environment,
                   std::string_view symbol = {});

} // namespace norvalle
