/*
 * Animates one amount towards 0 or 1 and calls the repaint function at each new value.
 */
#include "app/presentation/gui/HoverFade.hpp"

namespace norvalle {

HoverFade::HoverFade(std::function<void()> repaint, QObject* parent)
    : QObject(parent), repaint_(std::move(repaint)) {
    animation_.setDuration(120);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        amount_ = value.toDouble();
        repaint_();
    });
}

void HoverFade::setHovered(bool hovered) {
    if (hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    animation_.stop();
    // Starting from the present amount avoids a jump: a pointer leaving at 0.4 fades from 0.4 to
    // 0.
    animation_.setStartValue(amount_);
    animation_.setEndValue(hovered ? 1.0 : 0.0);
    animation_.start();
}

} // namespace norvalle
