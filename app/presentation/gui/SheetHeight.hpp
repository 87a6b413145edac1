#pragma once

#include <QMargins>

class QWidget;

namespace norvalle {

// The frame a desktop puts around a window before it has framed it: a title bar as high as
// the common desktops' (theirs are 24 to 38 high) and thin borders.
inline constexpr QMargins typicalWindowFrame{2, 38, 2, 2};

// The frame around `window`: the desktop's once it has framed the window, else the typical
// frame.
QMargins frameAroundWindow(const QWidget& window);

// Gives `sheet` the size its content asks for, no taller than the height the screen of
// `framed` has free with the sheet's frame around it: the desktop's usual share of the
// screen would squeeze the fields of a large text size. The sheet is then centred over
// `framed`, kept inside the screen with its title bar (placeSheetOver).
void fitToContentHeight(QWidget& sheet, const QWidget& framed);

// Centres `sheet` over the window `over`, no larger than the screen's free area, its frame
// and title bar inside that area so that it can be moved by them. Until the desktop has
// framed the sheet, the frame of `over` (else a typical frame) is reserved for it; once
// framed by a different frame, the sheet is placed again where it was not moved since.
void placeSheetOver(QWidget& sheet, const QWidget& over);

} // namespace norvalle
