#pragma once

#include <QColor>
#include <functional>

// The keyboard focus cue of a button that a style sheet fills: such a style draws no focus
// frame of its own, so a ring is drawn over the button, inside its edge, while it holds
// the focus that the keyboard gave it.

class QWidget;

namespace norvalle {

// From now on `widget` shows, while it has the keyboard's focus, a ring of `ringWidth`
// pixels in the colour `color` gives when it paints, one `ringWidth` inside its edge and
// following its corners of `cornerRadius` pixels. The ring goes with the widget.
void drawFocusRing(QWidget& widget, std::function<QColor()> color, double cornerRadius,
                   double ringWidth = 2);

} // namespace norvalle
