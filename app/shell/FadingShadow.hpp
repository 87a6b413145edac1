#pragma once

#include <QGraphicsDropShadowEffect>

// A drop shadow that also fades the widget it draws, shadow and all: a widget takes one
// graphics effect, and a toast needs both its shadow and its fade.

namespace norvalle {

class FadingShadow final : public QGraphicsDropShadowEffect {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit FadingShadow(QObject* parent = nullptr);

    qreal opacity() const { return opacity_; }
    // 0 draws nothing, 1 draws the widget and its shadow as they are.
    void setOpacity(qreal opacity);

protected:
    void draw(QPainter* painter) override;

private:
    qreal opacity_ = 1;
};

} // namespace norvalle
