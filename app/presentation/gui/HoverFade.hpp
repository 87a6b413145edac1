#pragma once

#include <QVariantAnimation>
#include <functional>

// How hovered something is drawn, from 0 to 1: eased out over 0.12 s whenever the
// pointer comes or goes, so shadows and grounds follow the pointer softly. It asks for a
// repaint at every step.
namespace norvalle {

class HoverFade final : public QObject {
public:
    explicit HoverFade(std::function<void()> repaint, QObject* parent = nullptr);

    void setHovered(bool hovered);
    bool isHovered() const { return hovered_; }
    double amount() const { return amount_; }
    // Not hovered and drawn so: nothing left to fade.
    bool isIdle() const { return !hovered_ && amount_ == 0; }

private:
    std::function<void()> repaint_;
    QVariantAnimation animation_{this};
    bool hovered_ = false;
    double amount_ = 0;
};

} // namespace norvalle
