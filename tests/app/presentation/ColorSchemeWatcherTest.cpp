/*
 * Checks that the watcher follows the desktop portal's colour scheme over D-Bus, using a fake
 * portal on a test connection. The scheme has two sources: the answer to the watcher's first read
 * and the change signals that come later. A change heard first outranks an answer still under way,
 * and without a bus or a portal the scheme stays light. Answers and signals arrive while the event
 * loop runs, so the tests wait on conditions between steps.
 */
#include "app/presentation/ColorSchemeWatcher.hpp"

#include "tests/app/presentation/PortalFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace norvalle::testing {
namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

using ColorSchemeOnPortal = PortalTest;

TEST_F(ColorSchemeOnPortal, FollowsThePortalsSettingAndItsChanges) {
    FakePortal portal(appearance, colorScheme, 1u);
    startPortal(portal);
    ColorSchemeWatcher watcher(*clientConnection_);
    EXPECT_EQ(watcher.scheme(), ColorScheme::light) << "light until the portal answers";
    std::vector<ColorScheme> told;
    // Connected before the loop has run, so the first answer's turn to dark is recorded too.
    QObject::connect(&watcher, &ColorSchemeWatcher::schemeChanged,
                     [&](ColorScheme scheme) { told.push_back(scheme); });
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));

    announce(appearance, "accent-color", 0u);
    // The value 2 means light, so this undoes the dark scheme read at the start.
    announce(appearance, colorScheme, 2u);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::light; }));
    announce(appearance, colorScheme, 1u);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));
    EXPECT_EQ(told, (std::vector{ColorScheme::dark, ColorScheme::light, ColorScheme::dark}));
}

TEST_F(ColorSchemeOnPortal, KeepsAChangeHeardBeforeTheFirstAnswer) {
    FakePortal portal(appearance, colorScheme, 0u);
    portal.holdsAnswers = true;
    startPortal(portal);
    ColorSchemeWatcher watcher(*clientConnection_);
    // The read must have reached the portal before the change is announced; otherwise the answer
    // held back would not be the older of the two.
    ASSERT_TRUE(waitUntil([&] { return !portal.held.empty(); }));
    announce(appearance, colorScheme, 1u);
    ASSERT_TRUE(waitUntil([&] { return watcher.scheme() == ColorScheme::dark; }));
    portal.answer();
    // A wait that runs out is the success here: the held answer says 0, which would turn the
    // scheme light.
    EXPECT_FALSE(waitUntil([&] { return watcher.scheme() == ColorScheme::light; }, 300))
        << "the older answer must not undo the change";
}

TEST_F(ColorSchemeOnPortal, StaysLightWhenNoPortalAnswers) {
    ColorSchemeWatcher watcher(*clientConnection_);
    bool told = false;
    QObject::connect(&watcher, &ColorSchemeWatcher::schemeChanged, [&] { told = true; });
    // The call fails at once on a bus where nobody owns the portal's name.
    EXPECT_FALSE(waitUntil([&] { return told; }, 300));
    EXPECT_EQ(watcher.scheme(), ColorScheme::light);
}

TEST(ColorSchemeWatcher, IsLightWithoutABus) {
    application();
    const ColorSchemeWatcher watcher(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_EQ(watcher.scheme(), ColorScheme::light);
}

// The value may be bare or inside one or two variant layers. Its type counts as well as its
// number: a signed 1 reads as light, as do a text and an empty value.
TEST(ColorSchemeWatcher, ReadsOnlyAnUnsignedOneAsDark) {
    const std::pair<QVariant, ColorScheme> cases[] = {
        {QVariant(1u), ColorScheme::dark},
        {wrapped(1u), ColorScheme::dark},
        {wrapped(wrapped(1u)), ColorScheme::dark},
        {wrapped(wrapped(0u)), ColorScheme::light},
        {wrapped(wrapped(2u)), ColorScheme::light},
        {wrapped(1), ColorScheme::light},
        {wrapped(QStringLiteral("dark")), ColorScheme::light},
        {QVariant(), ColorScheme::light},
    };
    for (const auto& [value, scheme] : cases) {
        EXPECT_EQ(ColorSchemeWatcher::schemeOf(value), scheme) << value.typeName();
    }
}

} // namespace
} // namespace norvalle::testing
