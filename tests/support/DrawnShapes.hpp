#pragma once

// The shapes and pictures a widget draws, read from its own painting, as DrawnTexts.hpp
// reads its texts: each filled or stroked shape with where it stands and its colours, and
// each picture (an icon, a symbol) with where it stands. A test tells from them which of
// its marks a row or a chip draws: a dot is a small shape filled in its colour, a tick a
// small line stroked in it, a symbol a small picture.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <optional>
#include <vector>

namespace norvalle {

struct DrawnShape {
    enum class Kind { shape, picture };
    Kind kind = Kind::shape;
    // In the widget's coordinates.
    QRectF rect;
    // The pen's colour where it strokes, the brush's where it fills.
    std::optional<QColor> stroke;
    std::optional<QColor> fill;
};

namespace drawn_shapes_detail {

class ShapeEngine final : public QPaintEngine {
public:
    ShapeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<DrawnShape> shapes;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

    void drawPath(const QPainterPath& path) override { keepShape(path.boundingRect(), true); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        keepShape(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(),
                  mode != PolylineMode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        keepShape(QPolygonF(QPolygon(QList<QPoint>(points, points + count))).boundingRect(),
                  mode != PolylineMode);
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
        keepPicture(rect);
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        keepPicture(rect);
    }

private:
    QTransform toDevice() const { return painter() ? painter()->deviceTransform() : QTransform(); }

    void keepShape(const QRectF& logical, bool filled) {
        DrawnShape shape{DrawnShape::Kind::shape, toDevice().mapRect(logical), {}, {}};
        if (const QPainter* drawing = painter()) {
            if (drawing->pen().style() != Qt::NoPen)
                shape.stroke = drawing->pen().color();
            if (filled && drawing->brush().style() != Qt::NoBrush)
                shape.fill = drawing->brush().color();
        }
        shapes.push_back(shape);
    }
    void keepPicture(const QRectF& logical) {
        shapes.push_back({DrawnShape::Kind::picture, toDevice().mapRect(logical), {}, {}});
    }
};

class ShapeDevice final : public QPaintDevice {
public:
    explicit ShapeDevice(QSize size) : screenLike_(size, QImage::Format_ARGB32_Premultiplied) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnShape>& shapes() { return engine_.shapes; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return screenLike_.metric(metric);
        }
    }

private:
    // A device exposes its metrics to its subclasses only.
    struct ScreenLike : QImage {
        using QImage::metric;
        using QImage::QImage;
    };
    ScreenLike screenLike_;
    mutable ShapeEngine engine_;
};

} // namespace drawn_shapes_detail

// The shapes and pictures the widget draws itself, its children left out.
inline std::vector<DrawnShape> drawnShapes(QWidget& widget) {
    drawn_shapes_detail::ShapeDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(widget.rect()), QWidget::RenderFlags());
    return std::move(device.shapes());
}

} // namespace norvalle
