/*
 * Draws a fading overlay over its parent widget. setDrop is the entry point: it records the drop
 * and starts fade_, whose ticks write opacity_ and request a repaint, and paintEvent draws at that
 * opacity. drop_ holds what is wanted now, while shown_ keeps the last real drop so that the label
 * survives the fade-out. An event filter on the parent keeps the geometry in step with its size.
 */
#include "app/items/PanelDropZone.hpp"

#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {
namespace {

constexpr int inset = 8;
constexpr double radius = 12;

} // namespace

PanelDropZone::PanelDropZone(ViewEnvironment environment, QWidget& parent)
    : QWidget(&parent), environment_(std::move(environment)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    fade_.setDuration(120);
    fade_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        setVisible(opacity_ > 0);
        update();
    });
    connect(&fade_, &QVariantAnimation::finished, this, [this] { setVisible(drop_.has_value()); });
    parent.installEventFilter(this);
    whenLookChanges(*this, environment_, [this] { update(); });
    // The filter reports later resizes only, so the first geometry is set here.
    cover();
    hide();
}

void PanelDropZone::setDrop(std::optional<PanelDrop> drop) {
    // Repeated calls with the same drop leave a running fade alone instead of restarting it.
    if (drop == drop_) {
        return;
    }
    drop_ = drop;
    if (drop) {
        shown_ = drop;
    }
    fade_.stop();
    if (!drop && opacity_ == 0) {
        hide();
        return;
    }
    // Starts from the present opacity, so a reversal does not jump: a drop withdrawn at 0.4 fades
    // from 0.4 to 0.
    fade_.setStartValue(opacity_);
    fade_.setEndValue(drop ? 1.0 : 0.0);
    if (drop) {
        raise();
        show();
    }
    fade_.start();
    update();
}

QString PanelDropZone::labelText() const {
    return shown_ ? QString::fromStdString(panelDropLabel(*environment_.texts, *shown_))
                  : QString();
}

bool PanelDropZone::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        cover();
    }
    return false;
}

void PanelDropZone::cover() {
    // A parent of 300 by 200 gives 284 by 184 at (8, 8).
    setGeometry(parentWidget()->rect().adjusted(inset, inset, -inset, -inset));
}

void PanelDropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const QColor petrol = environment_.color(ColorTokens::petrol);
    // The pen, 2 wide, is centred on its path, so moving in by 1 keeps its outer half inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, 0.08));
    painter.drawRoundedRect(area, radius, radius);
    QPen dashed(petrol, 2);
    dashed.setDashPattern({3, 2}); // 6 drawn, 4 left out, in units of the line width
    dashed.setMiterLimit(10);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, radius, radius);

    const QString text = labelText();
    const QFont font = environment_.type().font(TextStyle::headline);
    const QFontMetricsF metrics(font);
    const double symbolSide = metrics.height();
    constexpr double gap = 6;
    const QSizeF content(symbolSide + gap + metrics.horizontalAdvance(text), metrics.height());
    // The padding is 14 at each side and 9 above and below, matching the offset of origin. Text
    // 100 wide and 20 high gives a content of 126 by 20, a capsule of 154 by 38 and ends rounded
    // by 19.
    const QSizeF capsule(content.width() + 28, content.height() + 18);
    const QRectF pill(QPointF(width() - capsule.width(), height() - capsule.height()) / 2, capsule);
    painter.setPen(Qt::NoPen);
    painter.setBrush(petrol);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QColor onColor = environment_.color(ColorTokens::onColor);
    const QPointF origin = pill.topLeft() + QPointF(14, 9);
    const QImage symbol = environment_.symbols->image("tray.and.arrow.down", onColor, symbolSide,
                                                      paintRatio(painter));
    if (!symbol.isNull()) {
        painter.drawImage(QRectF(origin, QSizeF(symbolSide, symbolSide)), symbol);
    }
    painter.setFont(font);
    painter.setPen(onColor);
    painter.drawText(QRectF(origin + QPointF(symbolSide + gap, 0), content),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace norvalle
