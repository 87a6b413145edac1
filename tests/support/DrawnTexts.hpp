#pragma once

// The texts a widget draws, read from its own painting: a paint device whose engine keeps
// each run of text the widget's painter draws, where it stands and the clip it is drawn
// in, so that a test tells a text drawn whole from one its box or its clip cuts. Labels,
// buttons and fields draw through the style; blocks, bands, chips and rows through their
// paint functions: all are read alike. A picture of a word, as the once pill, is read as
// its word when the picture carries it as its "Description" text.

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace norvalle {

struct DrawnText {
    QString text;
    // In the widget's coordinates: across, the ink of its glyphs within their advance;
    // down, the font's ascent and descent.
    QRectF rect;
    // The painter's clip, in the widget's coordinates, when it clipped.
    std::optional<QRectF> clip;
};

namespace drawn_texts_detail {

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

    void drawImage(const QRectF& rect, const QImage& image, const QRectF&,
                   Qt::ImageConversionFlags) override {
        const QString word = image.text(QStringLiteral("Description"));
        if (!word.isEmpty())
            keep(word, rect);
    }
    // Across, the ink the glyphs draw within their advance: a style may measure a label
    // by its ink, and a glyph's ink that reaches past its advance, as a J's hook, is
    // measured by none; down, the font's whole line, which a layout must give.
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text());
        const double left = std::max(0.0, ink.left());
        const double right = std::max(left, std::min(item.width(), ink.right()));
        keep(item.text(), QRectF(baseline.x() + left, baseline.y() - item.ascent(), right - left,
                                 item.ascent() + item.descent()));
    }

private:
    void keep(const QString& text, const QRectF& logical) {
        if (text.trimmed().isEmpty())
            return;
        const QPainter* drawing = painter();
        const QTransform toDevice = drawing ? drawing->deviceTransform() : QTransform();
        std::optional<QRectF> clip;
        if (drawing && drawing->hasClipping())
            clip = toDevice.mapRect(drawing->clipBoundingRect());
        texts.push_back({text, toDevice.mapRect(logical), clip});
    }
};

// A device of the widget's size and the screen's resolution that draws nothing.
class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : screenLike_(size, QImage::Format_ARGB32_Premultiplied) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnText>& texts() { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return screenLike_.width();
        case PdmHeight:
            return screenLike_.height();
        case PdmWidthMM:
            return screenLike_.widthMM();
        case PdmHeightMM:
            return screenLike_.heightMM();
        case PdmNumColors:
            return static_cast<int>(screenLike_.colorCount());
        case PdmDepth:
            return screenLike_.depth();
        case PdmDpiX:
            return screenLike_.logicalDpiX();
        case PdmDpiY:
            return screenLike_.logicalDpiY();
        case PdmPhysicalDpiX:
            return screenLike_.physicalDpiX();
        case PdmPhysicalDpiY:
            return screenLike_.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QImage screenLike_;
    mutable RecordingEngine engine_;
};

} // namespace drawn_texts_detail

// The texts the widget draws itself, its children left out.
inline std::vector<DrawnText> drawnTexts(QWidget& widget) {
    drawn_texts_detail::RecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(widget.rect()), QWidget::RenderFlags());
    return std::move(device.texts());
}

// The height of the tallest line the widget draws itself: the line of its largest font.
inline double tallestDrawnText(QWidget& widget) {
    double tallest = 0;
    for (const DrawnText& drawn : drawnTexts(widget))
        tallest = std::max(tallest, drawn.rect.height());
    return tallest;
}

} // namespace norvalle
