#pragma once

#include <QVariantAnimation>

// A value carried to its target by a damped spring, as the interface describes its
// springs: `response` is the period of the undamped oscillation in seconds, and
// `dampingFraction` the part of the critical damping it has (below 1 it overshoots and
// swings back). The animation lasts until the spring stays within 0.1 % of its travel.
namespace norvalle {

struct Spring {
    double response = 0.5;
    double dampingFraction = 0.85;

    // How far along its travel the spring is after `seconds`: 0 at the start, 1 at rest,
    // beyond 1 while it overshoots.
    double progress(double seconds) const;
    // From when on it stays within 0.1 % of its travel of rest.
    int settlingMilliseconds() const;
};

// The spring of the side panel's choices, scrolls and strip.
inline constexpr Spring panelSpring{0.5, 0.85};

class SpringAnimation final : public QVariantAnimation {
public:
    explicit SpringAnimation(Spring spring, QObject* parent = nullptr);

    // Carries the value from `from` to `to` (numbers).
    void run(double from, double to);
    // Whether it is under way to `to`.
    bool isHeadingFor(double to) const {
        return state() == QAbstractAnimation::Running && endValue().toDouble() == to;
    }

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    Spring spring_;
};

} // namespace norvalle
