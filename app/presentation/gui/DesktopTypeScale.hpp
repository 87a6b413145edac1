#pragma once

#include "app/presentation/gui/TypeScale.hpp"

#include <QFont>
#include <optional>

// The type scale of the desktop's text: how much larger (or smaller) than usual the
// desktop draws its text picks the text size, so that larger desktop text reaches the
// layouts built for the larger sizes instead of only enlarging the standard one.
namespace norvalle {

// The desktop body size that counts as usual, in points: the common default of the
// desktops that set a font size and no text scaling.
inline constexpr double usualDesktopPointSize = 10.0;

// The text size nearest to a text scaling (1 is usual, 1.5 half as large again), nearest
// by ratio. A scaling that is not a positive finite number gives `large`; one past the
// ends gives the smallest or the largest size.
TextSize textSizeForScaling(double scaling);

// The type scale for the desktop's font and, where the desktop tells one, its text
// scaling (GNOME's "text-scaling-factor"). With a scaling the font keeps its size, which
// the scaling enlarges; without one the font's size against the usual 10 points is the
// scaling, and the font is brought back to the usual size, which the text size enlarges
// again. A scaling that is not a positive finite number counts as none.
TypeScale desktopTypeScale(const QFont& font, std::optional<double> textScaling);

} // namespace norvalle
