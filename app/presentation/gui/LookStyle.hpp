#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <map>
#include <memory>
#include <utility>

// The application's style: the desktop's own, with two changes the look needs. Check box
// and radio indicators, and the icons of message boxes, grow with the look's text size,
// never below their usual size; and where the style is Fusion, which draws the edges of
// indicators and fields a shade darker than the panel, those edges stand out from the
// panel by at least 3:1 in both looks.
namespace norvalle {

class Look;
struct ViewEnvironment;

class LookStyle final : public QProxyStyle {
public:
    // Over `base` (the desktop's style when null), following `look` while it lives;
    // without it, indicators keep their usual size.
    explicit LookStyle(std::weak_ptr<const Look> look, QStyle* base = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    // How Fusion derives an edge from the palette's window colour.
    enum class Edge { field, checkBox, radio };

    // The factor indicators grow by: the text size's, at least 1.
    double indicatorScale() const;
    // Lays out again every check box and radio button once the look's text size moved
    // their indicators, whether or not their own font changed with it.
    void followTextSize();
    // `palette` with a window colour from which Fusion derives an `edge` that stands out
    // from the palette's own window; kept per palette, so that Fusion's pixmap cache keeps
    // hitting.
    const QPalette& withVisibleEdge(const QPalette& palette, Edge edge) const;
    bool drawsFusionEdges() const;

    std::weak_ptr<const Look> look_;
    double laidOutScale_ = 1;
    mutable std::map<std::pair<qint64, Edge>, QPalette> edgePalettes_;
};

// Makes a LookStyle following the environment's look the application's style, over the
// style Qt chose: the desktop's, or the one named by -style or QT_STYLE_OVERRIDE.
void installLookStyle(const ViewEnvironment& environment);

} // namespace norvalle
