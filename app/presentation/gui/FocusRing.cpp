#include "app/presentation/gui/FocusRing.hpp"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace norvalle {
namespace {

// Lets the widget paint itself, then draws the ring over what it drew.
class FocusRing final : public QObject {
public:
    FocusRing(QWidget& widget, std::function<QColor()> color, double cornerRadius, double ringWidth)
        : QObject(&widget), widget_(widget), color_(std::move(color)), cornerRadius_(cornerRadius),
          ringWidth_(ringWidth) {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &widget_ || event->type() != QEvent::Paint || painting_)
            return false;
        painting_ = true;
        // QWidget::event is protected; through QObject it is the same virtual call.
        static_cast<QObject&>(widget_).event(event);
        painting_ = false;
        if (showsRing())
            paintRing();
        return true;
    }

private:
    // As the styles do: the cue follows the keyboard, not a click of the mouse.
    bool showsRing() const {
        return widget_.hasFocus() && widget_.window()->testAttribute(Qt::WA_KeyboardFocusChange);
    }

    void paintRing() {
        QPainter painter(&widget_);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen's middle line, so that the whole ring lies one ring width inside the edge.
        const double middle = ringWidth_ * 1.5;
        const QRectF ring = QRectF(widget_.rect()).adjusted(middle, middle, -middle, -middle);
        const double radius = std::max(0.0, cornerRadius_ - middle);
        painter.setPen(QPen(color_(), ringWidth_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, radius, radius);
    }

    QWidget& widget_;
    std::function<QColor()> color_;
    double cornerRadius_;
    double ringWidth_;
    bool painting_ = false;
};

} // namespace

void drawFocusRing(QWidget& widget, std::function<QColor()> color, double cornerRadius,
                   double ringWidth) {
    new FocusRing(widget, std::move(color), cornerRadius, ringWidth);
}

} // namespace norvalle
