#pragma once

#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

// The large title of a list screen: heavy Bricolage Grotesque at 30 points, scaled with
// the text size, in deep petrol, following the look.
namespace norvalle {

PlainLabel* screenTitle(const ViewEnvironment& environment, const QString& text, QWidget* parent);

} // namespace norvalle
