#pragma once

#include <QColor>
#include <QMargins>

class QWidget;

namespace norvalle {

// Paints the background of one of the window's banners: the widget's rectangle less
// `insets`, its corners rounded, filled with `tint` at `opacity`.
void paintBannerBackground(QWidget& banner, QMargins insets, QColor tint, double opacity);

} // namespace norvalle
