#pragma once

#include <QRectF>
#include <functional>

class QPainter;

// Qt's raster engine hands a fill of about a hundred spans or more to a pool of threads
// and waits for them, which costs far more than the fill itself for a shape the size of a
// block or a card. Painting such a shape through clips of a few device rows at a time
// keeps each fill on the painting thread; what is drawn is the same.
namespace norvalle {

// Calls `paint` once per band of `area`, with the painter clipped to the band and the band
// given, so that a rectangle may be filled within it rather than left to the clip.
void paintInBands(QPainter& painter, const QRectF& area,
                  const std::function<void(const QRectF& band)>& paint);

} // namespace norvalle
