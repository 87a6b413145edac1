/*
 * Checks how a setting's value is read as a wish for less motion, and what the watcher answers
 * with no bus to ask. Unwrapping stops at a Boolean: a number or an empty value leaves motion on,
 * even though 0 would convert to false.
 */
#include "app/pile/ReduceMotionWatcher.hpp"

#include <QDBusVariant>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Only animations turned off, however the portal wraps the Boolean, reduce motion.
TEST(ReduceMotionWatcher, OnlyAnimationsTurnedOffReduceMotion) {
    const struct {
        const char* label;
        QVariant value;
        bool reduces;
    } cases[] = {
        {"animations on", QVariant(true), false},
        {"animations off", QVariant(false), true},
        {"off, wrapped as Read wraps it",
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false)))), true},
        {"a number", QVariant(0u), false},
        {"nothing", QVariant(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReduceMotionWatcher::reducesMotionFor(c.value), c.reduces) << c.label;
}

TEST(ReduceMotionWatcher, MotionIsNotReducedWithoutABus) {
    // No connection was opened under this name, so Qt gives a disconnected one and the watcher has
    // to fall back on its default.
    ReduceMotionWatcher watcher(QDBusConnection(QStringLiteral("none")));
    EXPECT_FALSE(watcher.reducesMotion());
}

} // namespace
} // namespace norvalle
