#include "app/presentation/gui/SpringAnimation.hpp"

#include <cmath>
#include <numbers>

namespace norvalle {
namespace {

constexpr double restTolerance = 0.001;
// A spring that has not settled by then is stopped there.
constexpr int longestMilliseconds = 10'000;

} // namespace

double Spring::progress(double seconds) const {
    if (seconds <= 0 || response <= 0) {
        return seconds <= 0 ? 0 : 1;
    }
    // The undamped angular frequency and the decay rate of a unit mass spring.
    const double natural = 2 * std::numbers::pi / response;
    const double damping = std::max(0.0, dampingFraction);
    if (damping >= 1) {
        // Critically damped (stiffer damping is treated the same): no overshoot.
        return 1 - std::exp(-natural * seconds) * (1 + natural * seconds);
    }
    const double decay = damping * natural;
    const double damped = natural * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

int Spring::settlingMilliseconds() const {
    // The last millisecond still off rest, found from the end: the swings shrink, so
    // the first one met from there is the last.
    for (int ms = longestMilliseconds; ms > 0; --ms) {
        if (std::abs(1 - progress(ms / 1000.0)) > restTolerance) {
            return std::min(longestMilliseconds, ms + 1);
        }
    }
    return 1;
}

SpringAnimation::SpringAnimation(Spring spring, QObject* parent)
    : QVariantAnimation(parent), spring_(spring) {
    setEasingCurve(QEasingCurve::Linear);
}

void SpringAnimation::run(double from, double to) {
    stop();
    setStartValue(from);
    setEndValue(to);
    setDuration(spring_.settlingMilliseconds());
    start();
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to,
                                       qreal progress) const {
    const double start = from.toDouble();
    const double end = to.toDouble();
    if (progress >= 1) {
        return end;
    }
    const double seconds = progress * duration() / 1000.0;
    return start + (end - start) * spring_.progress(seconds);
}

} // namespace norvalle
