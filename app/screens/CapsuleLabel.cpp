/*
 * Draws a rounded fill behind a plain label, with margins, font and colours taken from a look
 * fixed at construction.
 */
#include "app/screens/CapsuleLabel.hpp"

#include "app/presentation/gui/LookFollowing.hpp"

#include <QPainter>

namespace norvalle {

CapsuleLabel::CapsuleLabel(const ViewEnvironment& environment, const QString& text,
                           CapsuleLook look, QWidget* parent)
    : PlainLabel(text, parent), environment_(environment), look_(std::move(look)) {
    setContentsMargins(look_.margins);
    followFont(*this, environment_, look_.style, look_.weight);
    if (look_.text)
        followLook(*this, environment_, [this] {
            // look_ does not change after construction, so the colour tested above is still there
            // whenever this runs.
            QPalette palette = this->palette();
            palette.setColor(QPalette::WindowText, environment_.color(*look_.text));
            setPalette(palette);
        });
}

void CapsuleLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(look_.fill, look_.fillOpacity));
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // The fill lies under the text, and this painter ends first because a widget takes one active
    // painter at a time.
    painter.end();
    PlainLabel::paintEvent(event);
}

} // namespace norvalle
