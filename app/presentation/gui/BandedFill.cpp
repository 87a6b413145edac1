#include "app/presentation/gui/BandedFill.hpp"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

// Rows of a band, in device pixels: antialiased edges give a row three spans or more
// (four or five along a rounded corner), and Qt shares out fills from 96 spans on.
constexpr double bandRows = 24;
// Each band's clip reaches a hair past its rows, so that the engine, which keeps the whole
// pixels inside a clip, keeps every row of the band and no row of the next.
constexpr double rowHair = 0.01;

} // namespace

void paintInBands(QPainter& painter, const QRectF& area,
                  const std::function<void(const QRectF& band)>& paint) {
    const QTransform toDevice = painter.deviceTransform();
    const bool shares =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (!shares || toDevice.type() > QTransform::TxScale || !toDevice.isInvertible()) {
        paint(area);
        return;
    }
    const QTransform toLogical = toDevice.inverted();
    const QRectF onDevice = toDevice.mapRect(area);
    const double left = std::floor(onDevice.left());
    const double right = std::ceil(onDevice.right());
    const double bottom = std::ceil(onDevice.bottom());
    for (double top = std::floor(onDevice.top()); top < bottom; top += bandRows) {
        const QRectF band(QPointF(left, top - rowHair),
                          QPointF(right, std::min(top + bandRows, bottom) + rowHair));
        const QRectF shown = toLogical.mapRect(band);
        painter.save();
        painter.setClipRect(shown, Qt::IntersectClip);
        paint(shown.intersected(area));
        painter.restore();
    }
}

} // namespace norvalle
