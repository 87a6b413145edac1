#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

// Times whose digits all take the same width, so that times stacked in a column line up
// whatever the font's own digits: each digit is centred in a cell as wide as the font's
// widest digit, the other characters keep their own width. (Qt 6.4 has no way to ask a
// font for its tabular digits.)
namespace norvalle {

// The text's width with equal digits.
double equalDigitsWidth(const QFontMetricsF& metrics, const QString& text);

// Draws the text with equal digits from the left of `rect`, vertically centred, in the
// painter's font and pen; returns its width.
double drawEqualDigits(QPainter& painter, const QRectF& rect, const QString& text);

} // namespace norvalle
