/*
 * Checks a spring's progress from 0 towards 1 and the animation that carries a value along it. The
 * settling time links them: it bounds the search for the peak and is the animation's duration.
 */
#include "app/presentation/gui/SpringAnimation.hpp"

#include "tests/app/presentation/TestApplication.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Looks at every millisecond up to the settling time. A result above 1 means the spring went past
// its target.
double peak(const Spring& spring) {
    double highest = 0;
    for (int ms = 0; ms <= spring.settlingMilliseconds(); ++ms)
        highest = std::max(highest, spring.progress(ms / 1000.0));
    return highest;
}

TEST(Spring, StartsAtRestOvershootsOnlyBelowCriticalDampingAndSettles) {
    const struct {
        Spring spring;
        bool overshoots;
    } cases[] = {
        {panelSpring, true}, // 0.85: a slight swing
        {{0.35, 0.4}, true}, // the strip's bounce
        {{0.5, 1.0}, false}, // critical
        {{0.5, 1.5}, false}, // stiffer damping is read as critical
    };
    for (const auto& c : cases) {
        const Spring& spring = c.spring;
        const std::string name =
            std::to_string(spring.response) + "/" + std::to_string(spring.dampingFraction);
        EXPECT_EQ(spring.progress(0), 0) << name;
        EXPECT_GT(peak(spring), c.overshoots ? 1.001 : 0.0) << name;
        if (!c.overshoots) {
            EXPECT_LE(peak(spring), 1.0) << name;
        }
        const int settled = spring.settlingMilliseconds();
        EXPECT_GT(settled, 50) << name;
        EXPECT_LT(settled, 3000) << name;
        for (int ms = settled; ms < settled + 500; ms += 7)
            EXPECT_NEAR(spring.progress(ms / 1000.0), 1, 0.001) << name << " at " << ms;
        // One millisecond earlier the spring is still more than 0.001 off, which together with the
        // loop above pins the settling time from both sides.
        EXPECT_GT(std::abs(1 - spring.progress((settled - 1) / 1000.0)), 0.001)
            << name << ": no later than needed";
    }
    const Spring quick{0.35, 0.4};
    EXPECT_GT(quick.progress(0.2), panelSpring.progress(0.2))
        << "a quicker spring gets there first";
}

TEST(SpringAnimation, RunsFromItsStartToItsTargetOverTheSettlingTime) {
    testing::application();
    SpringAnimation animation({0.35, 0.4});
    animation.run(-12, 0);
    // The extra parentheses keep the preprocessor from splitting the argument at the comma inside
    // the braces.
    EXPECT_EQ(animation.duration(), (Spring{0.35, 0.4}.settlingMilliseconds()));
    animation.setCurrentTime(0);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), -12);
    double highest = -12;
    for (int ms = 0; ms <= animation.duration(); ms += 5) {
        animation.setCurrentTime(ms);
        highest = std::max(highest, animation.currentValue().toDouble());
    }
    EXPECT_GT(highest, 0) << "it swings past its target";
    // Steps of 5 can stop short of the duration, so the end is set outright. The value there must
    // be the target itself, not merely near it.
    animation.setCurrentTime(animation.duration());
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 0);
}

} // namespace
} // namespace norvalle
