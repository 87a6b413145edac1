#pragma once

class QWidget;

namespace norvalle {

// Gives `sheet` the size its content asks for, no taller than the height the screen of
// `framed` has free below a title bar as high as `framed`'s: the desktop's usual share of
// the screen would squeeze the fields of a large text size. The sheet is then centred
// over `framed` and kept inside the screen, framed as `framed` is.
void fitToContentHeight(QWidget& sheet, const QWidget& framed);

} // namespace norvalle
